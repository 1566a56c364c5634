#include "masters/CatalogueForms.h"

#include "app/Parent.h"

#include "platform/forms/MsgBox.h"

#include <QPointer>
#include <QTimer>

#include <utility>

namespace masters::detail {

void ReloadPanel(forms::DataControl& dc)
{
    (void)dc.tryRefresh();
}

void MovePanelTo(forms::DataControl& dc, const QString& field, const QString& code)
{
    db::Recordset& rs = dc.recordset();
    if (!rs.IsOpen() || !rs.TryMoveFirst())
        return;
    (void)rs.TryFind(field + QStringLiteral(" = ?"), {code});
    if (!rs.HasCurrentRow())
        (void)rs.TryMoveFirst();
}

void ReloadPanelAt(forms::DataControl& dc, const QString& field, const QString& code)
{
    ReloadPanel(dc);
    MovePanelTo(dc, field, code);
}

ChartRows CatalogueRows()
{
    return {.reshow = ReloadPanelAt, .leave = forms::DropPendingEdits, .dropPendingOnAdd = true};
}

QString StoredCode(const db::Recordset& rs, const QString& field)
{
    db::Value stored;
    if (!rs.HasCurrentRow() || !rs.TryGetOriginal(field, &stored))
        return QString();
    return stored.toString();
}

inventory::PanelState PanelOf(const db::Recordset& rs, bool adding, const QString& codeField)
{
    inventory::PanelState panel;
    panel.hasRows = rs.RecordCount() > 0;
    panel.adding = adding;
    if (!adding)
        panel.storedCode = StoredCode(rs, codeField);
    return panel;
}

std::optional<QString> HighestListedCode(const db::Recordset& rs, const QString& field)
{
    if (!rs.IsOpen() || rs.RecordCount() == 0)
        return std::nullopt;
    db::Recordset sorted;
    if (!rs.TryClone(&sorted) || !sorted.TrySort(field + QStringLiteral(" asc")) || !sorted.TryMoveLast())
        return std::nullopt;
    db::Value code;
    if (!sorted.TryGet(field, &code))
        return std::nullopt;
    return code.toString();
}

namespace {

db::Status NoSession()
{
    return db::Status::Fail(db::ErrorCode::NotOpen, QStringLiteral("No session."));
}

} // namespace

inventory::CodeLookup CatalogueCodeLookup(inventory::Level level)
{
    return [level](const QString& code, bool* inUse) {
        if (!::Parent)
            return NoSession();
        return inventory::CodeInUse(::Parent->Krovconn, level, code, inUse);
    };
}

inventory::CodeLookup StockLinesLookup()
{
    return [](const QString& code, bool* used) {
        if (!::Parent)
            return NoSession();
        return inventory::OnStockLines(::Parent->Krovconn, code, used);
    };
}

void ReportCatalogueWriteFailure(const QString& title)
{
    forms::MsgBox(QStringLiteral("The change could not be written to the database. Nothing was changed."),
                  forms::vbExclamation, title);
}

bool DeletePanelRow(forms::DataControl& dc, const QString& question)
{
    if (forms::MsgBox(question, forms::vbYesNo, QStringLiteral("Delete Confirmation")) != forms::vbYes)
        return false;
    db::Recordset& rs = dc.recordset();
    if (!rs.HasCurrentRow() || !rs.TryDelete()) {
        ReportCatalogueWriteFailure(QStringLiteral("Cannot Delete"));
        return false;
    }
    ReloadPanel(dc);
    return true;
}

bool DeleteChildlessRow(forms::DataControl& dc, const forms::DataControl& children, const QString& childrenText,
                        const QString& question)
{
    if (!dc.recordset().HasCurrentRow())
        return false;
    if (children.recordset().RecordCount() > 0) {
        forms::MsgBox(childrenText, forms::vbInformation, QStringLiteral("Cannot Delete"));
        return false;
    }
    return DeletePanelRow(dc, question);
}

void DeleteUnusedEntry(forms::DataControl& dc, const std::function<QString(const QString& name)>& usedText,
                       const QString& questionPrefix)
{
    db::Recordset& rs = dc.recordset();
    if (!rs.HasCurrentRow())
        return;
    // Every stock line of every document counts, whatever its company, year or state.
    bool used = false;
    if (!StockLinesLookup()(StoredCode(rs, QStringLiteral("ItemCode")), &used))
        return;
    const QString name = StoredCode(rs, QStringLiteral("ItemName"));
    if (used) {
        forms::MsgBox(usedText(name), forms::vbInformation, QStringLiteral("Cannot Delete"));
        return;
    }
    (void)DeletePanelRow(dc, questionPrefix + name + QLatin1Char('?'));
}

void SelectOnEntry(forms::TextBox& box)
{
    box.selectWhole();
    QTimer::singleShot(0, &box, [target = QPointer<forms::TextBox>(&box)] {
        if (target && target->hasFocus() && !target->hasSelectedText())
            target->selectWhole();
    });
}

void RateTypeControls::showCarrier()
{
    // No row (the carrier grey, a list without entries) shows Percent, as a new row starts.
    options[carrier.value() == forms::CheckBox::vbUnchecked ? 1 : 0].setValue(true);
}

void RateTypeControls::optionChosen(int index, const QString& unit)
{
    caption.setCaption(inventory::RateTypeCaption(index == 0, unit));
}

void RateTypeControls::unitChanged(const QString& unit)
{
    if (options[1].value())
        caption.setCaption(inventory::RateTypeCaption(false, unit));
}

bool RateTypeControls::keepChoice()
{
    const bool percent = options[0].value();
    carrier.setValue(percent ? forms::CheckBox::vbChecked : forms::CheckBox::vbUnchecked);
    return percent;
}

void BindEntryCarriers(forms::DataControl& rows, forms::CheckBox& inactive, forms::CheckBox& tax1Carrier,
                       forms::CheckBox& tax2Carrier, forms::CheckBox& valuation)
{
    const std::pair<forms::CheckBox*, const char*> boxes[] = {{&inactive, "Status"},
                                                              {&tax1Carrier, "Tax1RateType"},
                                                              {&tax2Carrier, "Tax2RateType"},
                                                              {&valuation, "ValuationType"}};
    for (const auto& [box, field] : boxes) {
        box->setDataSource(rows);
        box->setDataField(QString::fromLatin1(field));
    }
}

void StartEntryOptions(RateTypeControls tax1, RateTypeControls tax2, forms::CheckBox& inactive)
{
    tax1.options[0].setValue(true);
    tax2.options[0].setValue(true);
    tax1.caption.setCaption(QStringLiteral("%"));
    tax2.caption.setCaption(QStringLiteral("%"));
    inactive.setValue(forms::CheckBox::vbUnchecked);
}

} // namespace masters::detail
