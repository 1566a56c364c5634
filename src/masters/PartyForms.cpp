#include "masters/PartyForms.h"

#include "app/Parent.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBox.h"

#include <QRegularExpression>

namespace masters::detail {

db::Value CodeValue(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    const QString t = text.trimmed();
    if (!digits.match(t).hasMatch())
        return db::Value();
    return db::Value(t.toLongLong());
}

void ReloadAtCode(forms::DataControl& rows, const QString& key, const QString& code)
{
    const db::Value value = CodeValue(code);
    (void)rows.tryRefresh();
    db::Recordset& rs = rows.recordset();
    if (rs.IsOpen() && rs.RecordCount() > 0)
        (void)rs.TryFind(key + QStringLiteral(" = ?"), {value});
}

bool HasCurrentRow(const db::Recordset& rs)
{
    return rs.IsOpen() && !rs.BOF() && !rs.EOF();
}

std::optional<std::int64_t> HighestCode(const db::Recordset& rs, const QString& field)
{
    const int f = rs.FieldIndex(field);
    if (f < 0)
        return std::nullopt;
    std::optional<std::int64_t> highest;
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const db::Value v = rs.ValueAt(i, f);
        if (!v.number())
            continue;
        const std::int64_t code = v.toLongLong();
        if (!highest || code > *highest)
            highest = code;
    }
    return highest;
}

std::optional<bool> AnyRow(const db::Sql& query)
{
    db::Recordset rs;
    if (!rs.TryOpen(query, ::Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly))
        return std::nullopt;
    const bool any = rs.RecordCount() > 0;
    rs.Close();
    return any;
}

void ReportWriteFailure(const db::Status& status, const QString& title)
{
    forms::MsgBox(QStringLiteral("The database did not accept the change: ") + status.message(),
                  forms::vbExclamation, title);
}

bool ConfirmAndDelete(forms::DataControl& rows, const QString& question)
{
    if (forms::MsgBox(question, forms::vbYesNo, QStringLiteral("Delete Confirmation")) != forms::vbYes)
        return false;
    const db::Status s = rows.recordset().TryDelete();
    if (!s) {
        ReportWriteFailure(s, QStringLiteral("Cannot Delete"));
        return false;
    }
    (void)rows.tryRefresh();
    return true;
}

void SearchLoadedRows(forms::DataControl& rows, forms::TextBox& box, const QString& criterion)
{
    db::Recordset& rs = rows.recordset();
    if (rs.RecordCount() == 0)
        return;
    const QString typed = box.text();
    if (typed.isEmpty()) {
        ReloadSearchedRows(rows, box);
        return;
    }
    const db::Value pattern(QStringLiteral("%") + typed + QStringLiteral("%"));
    (void)rs.TryFilter(criterion, db::Params(static_cast<size_t>(db::CountParameters(criterion)), pattern));
}

void ReloadSearchedRows(forms::DataControl& rows, forms::TextBox& box)
{
    (void)rows.tryRefresh();
    box.clear();
}

void LayOutFinder(QWidget& window, const forms::Named& title, const forms::Named& searchCaption,
                  const forms::Named& searchBox, const forms::Named& refresh, const forms::Named& grid)
{
    forms::GridRows(window, forms::kStyleSpacing)
        .row({forms::span(title, 3)})
        .row({searchCaption, searchBox, refresh})
        .row({forms::span(grid, 3)})
        .stretchColumns({1});
}

void LowestPanelKeyDown(int& keyCode, int shift, const LowestPanelKeys& keys)
{
    if (!keys.panel.isEnabled())
        return;
    if (keyCode == forms::vbKeyA + ('N' - 'A') && shift == forms::vbCtrlMask) {
        keyCode = 0;
        if (keys.addButton.isEnabled())
            keys.add();
    } else if (keyCode == forms::vbKeyA + ('S' - 'A') && shift == forms::vbCtrlMask) {
        keyCode = 0;
        keys.save();
    } else if (keyCode == forms::vbKeyEscape) {
        keyCode = 0;
        keys.cancel();
    }
}

} // namespace masters::detail
