#include "documents/CodePicker.h"

#include "platform/forms/Keys.h"
#include "platform/forms/Twips.h"

#include <algorithm>

namespace documents {

std::optional<long long> AccountCodeOf(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 18)
        return std::nullopt;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return t.toLongLong();
}

db::Sql AccountListSql(const QList<int>& mainTypes, const QString& typed)
{
    db::Sql sql("SELECT AccCode, AccName, (AccCode & '  ' & AccName) as Account from acclevel3");
    const bool narrow = !typed.isEmpty();
    if (!mainTypes.isEmpty() || narrow)
        sql += " where ";
    if (!mainTypes.isEmpty()) {
        sql += "(";
        for (int i = 0; i < mainTypes.size(); ++i) {
            if (i > 0)
                sql += " or ";
            sql += "Level1ID=";
            sql.bind(mainTypes.at(i));
        }
        sql += ")";
        if (narrow)
            sql += " And ";
    }
    if (narrow)
        sql += db::Sql(" ((AccCode & '  ' & AccName) like ?)", {QStringLiteral("%") + typed + QStringLiteral("%")});
    sql += " order by AccCode";
    return sql;
}

namespace {

QString textOf(db::Recordset& rs, const char* field)
{
    db::Value v;
    if (!rs.HasField(QString::fromLatin1(field)) || !rs.TryGet(QString::fromLatin1(field), &v))
        return QString();
    return v.toString();
}

} // namespace

AccountLookup LookupAccount(db::Recordset& accountList, const QString& codeText)
{
    AccountLookup out;
    const std::optional<long long> code = AccountCodeOf(codeText);
    if (!code)
        return out;
    if (!accountList.IsOpen() || accountList.RecordCount() == 0) {
        out.result = AccountLookup::NotLoaded;
        return out;
    }
    if (!accountList.TryMoveFirst() || !accountList.TryFind(QStringLiteral("AccCode = ?"), {*code}))
        return out;
    if (accountList.EOF() || accountList.BOF())
        return out;
    out.result = AccountLookup::Found;
    out.accName = textOf(accountList, "accname");
    out.empId = textOf(accountList, "empid");
    out.address = textOf(accountList, "address");
    out.phone = textOf(accountList, "phone");
    return out;
}

} // namespace documents

// ---- CodePicker -----------------------------------------------------------------------------

namespace documents {

CodePicker::CodePicker(forms::DataList& list, forms::DataControl& rowSource, forms::TextBox& currentRowBox,
                       forms::Timer& timer, bool& focusFlag, int* pickTarget)
    : list_(list), rowSource_(rowSource), currentRowBox_(currentRowBox), timer_(timer), focusFlag_(focusFlag),
      pickTarget_(pickTarget)
{
}

void CodePicker::addBox(const Box& b)
{
    boxes_.push_back(b);
}

void CodePicker::setGrid(const Grid& grid)
{
    grid_ = grid;
}

CodePicker::Box* CodePicker::box(int id)
{
    for (Box& b : boxes_)
        if (b.id == id)
            return &b;
    return nullptr;
}

void CodePicker::setTarget(int id)
{
    current_ = id;
    if (pickTarget_)
        *pickTarget_ = id;
}

bool CodePicker::setSource(const db::Sql& sql)
{
    rowSource_.setRecordSource(sql);
    return rowSource_.tryRefresh().ok();
}

bool CodePicker::listVisible() const
{
    return list_.isVisible();
}

QString CodePicker::rowField(const char* field) const
{
    const db::Recordset& rs = rowSource_.recordset();
    db::Value v;
    if (rs.EOF() || rs.BOF() || !rs.TryGet(QString::fromLatin1(field), &v))
        return QString();
    return v.toString();
}

void CodePicker::placeUnder(const Box& b)
{
    QWidget* host = list_.parentWidget();
    if (!host || !b.code)
        return;
    const QPoint topLeft = b.code->mapTo(host, QPoint(0, 0));
    int widthPx = b.code->width();
    if (b.name) {
        const QPoint nameLeft = b.name->mapTo(host, QPoint(0, 0));
        widthPx = nameLeft.x() + b.name->width() - topLeft.x();
    }
    // 15 twips below the box, as wide as the code and name boxes less 15 twips.
    list_.setGeometry(topLeft.x(), topLeft.y() + b.code->height() + forms::px(15),
                      std::max(forms::px(15), widthPx - forms::px(15)), forms::px(listHeight_));
}

void CodePicker::enterList()
{
    list_.setFocus(Qt::OtherFocusReason);
    list_.setBoundText(currentRowBox_.text());
}

void CodePicker::takeIntoBox(Box& b)
{
    b.code->setText(rowField("acccode"));
}

void CodePicker::takeIntoGrid()
{
    if (grid_ && grid_->take)
        grid_->take(rowField("acccode"), rowField("accname"));
}

// ---- Code boxes -----------------------------------------------------------------------------

void CodePicker::boxGotFocus(int id)
{
    Box* b = box(id);
    if (!b)
        return;
    b->code->selectWhole();
    placeUnder(*b);
    setTarget(id);
    focusFlag_ = true;
    setSource(AccountListSql(b->mainTypes));
}

void CodePicker::boxKeyUp(int id)
{
    Box* b = box(id);
    if (!b)
        return;
    const QString typed = b->code->text();
    if (typed.isEmpty()) {
        list_.hide();
        setSource(AccountListSql(b->mainTypes));
        return;
    }
    list_.show();
    list_.raise();
    setSource(AccountListSql(b->mainTypes, typed));  // a refused query leaves the list as it was
}

void CodePicker::boxKeyDown(int id, int& keyCode, int /*shift*/)
{
    Box* b = box(id);
    if (!b)
        return;
    switch (keyCode) {
    case forms::vbKeyDown:
    case forms::vbKeyUp:
        if (list_.isVisible())
            enterList();
        break;
    case forms::vbKeyEscape:
        b->code->setText(QString());
        list_.hide();
        break;
    case forms::vbKeyReturn:
        // Enter takes nothing from the list: the leaving check judges what was typed.
        if (b->name)
            b->name->setFocus(Qt::OtherFocusReason);
        list_.hide();
        break;
    default:
        break;
    }
}

AccountLookup CodePicker::boxChange(int id)
{
    Box* b = box(id);
    if (!b)
        return {};
    db::Recordset empty;
    db::Recordset* accounts = accountList_ ? accountList_() : nullptr;
    const AccountLookup found = LookupAccount(accounts ? *accounts : empty, b->code->text());
    auto fill = [](forms::TextBox* box, const QString& text) {
        if (box)
            box->setText(text);
    };
    if (found.result == AccountLookup::Found) {
        fill(b->name, found.accName);
        fill(b->address, found.address);
        fill(b->phone, found.phone);
    } else if (found.result == AccountLookup::NotFound) {
        fill(b->name, QString());
        fill(b->address, QString());
        fill(b->phone, QString());
    }
    if (b->onLookup)
        b->onLookup(found);
    if (b->afterChange)
        b->afterChange();
    return found;
}

void CodePicker::boxLostFocus(int id)
{
    Box* b = box(id);
    if (!b)
        return;
    db::Recordset empty;
    db::Recordset* accounts = accountList_ ? accountList_() : nullptr;
    // A code that names no account (or a text that is no code) is cleared; before the shared
    // list is loaded a code stays as typed.
    if (LookupAccount(accounts ? *accounts : empty, b->code->text()).result == AccountLookup::NotFound
        && !b->code->text().isEmpty())
        b->code->setText(QString());
    focusFlag_ = false;
    timer_.setEnabled(true);
}

// ---- The list -------------------------------------------------------------------------------

void CodePicker::listClick()
{
    if (list_.matchedWithList())
        rowSource_.recordset().TrySetBookmark(list_.selectedItem());
}

void CodePicker::listKeyDown(int& keyCode, int /*shift*/)
{
    const bool take = keyCode == forms::vbKeyReturn || keyCode == forms::vbKeyTab;
    const bool escape = keyCode == forms::vbKeyEscape;
    if (!take && !escape)
        return;  // other keys move the highlight
    keyCode = 0;
    if (grid_ && current_ == grid_->id) {
        if (take && list_.matchedWithList())
            takeIntoGrid();
        if (grid_->focus)
            grid_->focus();
        return;
    }
    Box* b = box(current_);
    if (!b)
        return;
    if (take) {
        if (list_.matchedWithList())
            takeIntoBox(*b);
        if (b->name)
            b->name->setFocus(Qt::OtherFocusReason);
    } else {
        b->code->setText(QString());
        b->code->setFocus(Qt::OtherFocusReason);
    }
}

void CodePicker::listDblClick()
{
    const bool empty = rowSource_.recordset().RecordCount() == 0;
    if (grid_ && current_ == grid_->id) {
        if (!empty)
            takeIntoGrid();
        if (grid_->focus)
            grid_->focus();
        return;
    }
    Box* b = box(current_);
    if (!b)
        return;
    if (empty)
        b->code->setText(QString());
    else
        takeIntoBox(*b);
    b->code->setFocus(Qt::OtherFocusReason);
}

void CodePicker::listGotFocus()
{
    focusFlag_ = true;
}

void CodePicker::listLostFocus()
{
    list_.hide();
    focusFlag_ = false;
}

void CodePicker::timerTick()
{
    if (!focusFlag_ && timer_.enabled()) {
        list_.hide();
        timer_.setEnabled(false);
    }
}

// ---- The line grid --------------------------------------------------------------------------

void CodePicker::gridGotFocus()
{
    if (grid_)
        setTarget(grid_->id);
    focusFlag_ = true;
}

void CodePicker::gridLostFocus()
{
    focusFlag_ = false;
    timer_.setEnabled(true);
}

bool CodePicker::gridArrowKey()
{
    if (!list_.isVisible())
        return false;
    enterList();
    return true;
}

void CodePicker::showForGrid(int leftTwips, int topTwips, int widthTwips)
{
    list_.setGeometry(forms::px(leftTwips), forms::px(topTwips), forms::px(widthTwips), forms::px(listHeight_));
    rowSource_.recordset().TryMoveFirst();
    list_.show();
    list_.raise();
}

void CodePicker::gridRequery(const QString& cellText)
{
    setSource(AccountListSql({}, cellText));
}

void CodePicker::gridLeftAccountCell()
{
    list_.hide();
    if (focusFlag_)
        setSource(AccountListSql({}));
}

} // namespace documents
