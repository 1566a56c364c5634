#include "admin/CurrencySettings.h"

#include "admin/AdminWindows.h"
#include "app/Parent.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"

namespace admin {

QString CurrencySymbolColumn()
{
    return QStringLiteral("CCode\u00A0\u00A0");
}

QString CurrencyNameColumn()
{
    return QStringLiteral("Curency\u00A0\u00A0");
}

CurrencySettings::CurrencySettings(QWidget* parent) : ModalWindow(parent)
{
    setObjectName(QStringLiteral("CurrencySettings"));
    setWindowTitle(QStringLiteral("Currency Settings"));
    setClientSizeTwips(6600, 3000);
    TitleLbl.setFontBold(true);
    TitleLbl.setFontSize(12);
    HintLbl.setWordWrap(true);
    CName.setMaxLength(100);
    CSymbol.setMaxLength(3);

    forms::GridRows(*this, forms::kStyleSpacing)
        .row({forms::span(NAMED(TitleLbl), 3)})
        .row({forms::span(NAMED(HintLbl), 3)})
        .row({NAMED(CountryLbl), forms::span(NAMED(CountryList), 2)})
        .row({NAMED(CNameLbl), forms::span(NAMED(CName), 2)})
        .row({NAMED(CSymbolLbl), NAMED(CSymbol), NAMED(MaxLbl)})
        .row({forms::span(forms::hbox({forms::stretch(), NAMED(SaveBttn), NAMED(CancelBttn)}), 3)})
        .stretchColumns({2});
    forms::nameHidden(*this, {NAMED(CSerial), NAMED(CurName), NAMED(CurSymbol), NAMED(CoyName)});
    CSymbol.setMaximumWidth(forms::px(900));

    CY.setRecordSource(db::Sql(QStringLiteral("SELECT Serial, [%1], [%2], Country FROM Currencies ORDER BY Country")
                                   .arg(CurrencySymbolColumn(), CurrencyNameColumn())));
    CountryList.setRowSource(CY);
    CountryList.setListField(QStringLiteral("Country"));
    CountryList.setBoundColumn(QStringLiteral("Country"));
    CountryList.setDataSource(CoInfo);
    CountryList.setDataField(QStringLiteral("country"));
    CName.setDataSource(CoInfo);
    CName.setDataField(QStringLiteral("currencyname"));
    CSymbol.setDataSource(CoInfo);
    CSymbol.setDataField(QStringLiteral("ccode"));
    CoyName.setDataSource(CoInfo);
    CoyName.setDataField(QStringLiteral("companyid"));
    CSerial.setDataSource(CY);
    CSerial.setDataField(QStringLiteral("Serial"));
    CurName.setDataSource(CY);
    CurName.setDataField(CurrencyNameColumn());
    CurSymbol.setDataSource(CY);
    CurSymbol.setDataField(CurrencySymbolColumn());
    setCancelButton(&CancelBttn);
    forms::ConnectHandlers(this);
}

void CurrencySettings::Form_Load()
{
    saved_ = false;
    (void)CY.tryRefresh();
    CoInfo.setRecordSource(db::Sql("select companyid, country, currencyname, ccode from companies where companyid = ?",
                                   {::Parent ? ::Parent->CompanyID : 0}));
    (void)CoInfo.tryRefresh();
    // The stored country's row, so that a save of an edited symbol alone reaches it too.
    if (CountryList.matchedWithList())
        (void)forms::MoveToChosen(CountryList, CY, QStringLiteral("Country"));
}

void CurrencySettings::CountryList_Click()
{
    if (!forms::MoveToChosen(CountryList, CY, QStringLiteral("Country")))
        return;
    CName.setText(CurName.text());
    CSymbol.setText(CurSymbol.text());
}

void CurrencySettings::CName_GotFocus()
{
    CName.selectWhole();
}

void CurrencySettings::CSymbol_GotFocus()
{
    CSymbol.selectWhole();
}

void CurrencySettings::SaveBttn_Click()
{
    const QString country = CountryList.text();
    const QString name = CName.text();
    const QString symbol = CSymbol.text();
    // No country chosen: no country's row is meant.
    const bool countryChosen = CountryList.matchedWithList();
    const QString serial = CSerial.text();
    const db::Status s = db::RunAtomic(
        [&]() -> db::Status {
            db::Status w = CoInfo.recordset().TryUpdate(
                {QStringLiteral("country"), QStringLiteral("currencyname"), QStringLiteral("ccode")},
                {country, name, symbol});
            if (!w || !countryChosen)
                return w;
            return ::Parent->Krovconn.TryExecute(
                db::Sql(QStringLiteral("UPDATE Currencies SET Currencies.[%1] = ?, Currencies.[%2] = ? "
                                       "WHERE Currencies.Serial = ?")
                            .arg(CurrencySymbolColumn(), CurrencyNameColumn()),
                        {symbol, name, serial.toLongLong()}));
        },
        ::Parent->Krovconn.database());
    if (!s) {
        TellChangeNotSaved(s);
        return;
    }
    ::Parent->CurrencyName = name;
    ::Parent->CurrencySymbol = symbol;
    saved_ = true;
    unload();
}

void CurrencySettings::CancelBttn_Click()
{
    unload();
}

void CurrencySettings::Form_QueryUnload(bool& /*cancel*/, int /*unloadMode*/)
{
    // Whatever way the window closes, typing not saved is dropped from the rows first.
    if (!saved_) {
        (void)CoInfo.tryRefresh();
        (void)CY.tryRefresh();
    }
}

void CurrencySettings::Form_Unload(bool& /*cancel*/)
{
    CY.close();
    CoInfo.close();
}

} // namespace admin
