#pragma once
// The computations behind the session context, kept apart from the windows: the company
// header lines, the stock-movement flags, the year text of the status bar, the cost period
// conditions, the rights column of a user and the screen check. Windows that set these
// members again (the company details, the inventory settings, every window that starts a cost
// refresh) use the same functions, so that every writer produces the same forms.

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

namespace app {

// The product's title: the main window's caption is this, " - " and the company's name.
inline constexpr const char* kProductTitle = "Telquist Financials";

// The company lines of printed documents, from the columns of a `Companies` row. A Null
// column is passed as an empty text.
struct CompanyHeader {
    QString BizName;   // name
    QString BizAdd;    // address
    QString BizTel;    // "Tel: " telephones, then "   Fax: " fax when there is a fax
    QString BizEMail;  // "E-Mail: " email, also when the e-mail is empty
    QString BizGST;    // empty, or "G.S.T. Regn. No: " SalesTaxReg
    QString BizNTN;    // empty, or "N.T.N.: " ntn
};
CompanyHeader MakeCompanyHeader(const QString& name, const QString& address,
                                const QString& telephones, const QString& fax,
                                const QString& email, const QString& salesTaxReg,
                                const QString& ntn);

// The stock-movement setting decoded into the flags that the documents store in
// `Transactions.InvLedger`: 0 for the kind of document that moves stock, 1 for the others.
struct StockMovementFlags {
    std::uint8_t InvIGP = 0;
    std::uint8_t InvPB = 0;
    std::uint8_t InvOGP = 0;
    std::uint8_t InvDC = 0;
    std::uint8_t InvSI = 0;
};
// nullopt for any value other than 11, 12, 13, 21, 22 and 23 (and for an empty setting):
// the flags are then not set.
std::optional<StockMovementFlags> DecodeStockMovement(std::optional<double> stockMovement);

// The two choices behind a stock-movement code: the inward kind (tens digit: 1 inward gate
// passes, 2 purchase bills) and the outward kind (units digit: 1 outward gate passes, 2
// delivery challans, 3 sale invoices); 0 where nothing is chosen.
struct StockMovementChoice {
    int inward = 0;
    int outward = 0;
};
// The choices a stored code selects: the texts "11", "12", "13", "21", "22" and "23" give their
// digits; any other text (an empty column among them) chooses nothing in either group.
StockMovementChoice StockMovementOptions(const QString& storedCode);
// The code of the two choices (11 to 23); nullopt when either choice is not one of its kinds.
std::optional<int> ComposeStockMovement(const StockMovementChoice& choice);

// Panel 2 of the status bar: "Financial Year Starting From  Jul 1, 2023  To  Jun 30, 2024".
QString FinancialYearText(const QDate& start, const QDate& end);

// The two conditions that bound the next item-cost refresh, in the one form the cost query
// reads: " AND ((Transactions.TranDate)>=#07-01-2023#)" and
// " AND ((Transactions.TranDate)<=#06-30-2024#)".
QString CostStartDateText(const QDate& start);
QString CostEndDateText(const QDate& end);

// The `userrights` column of a user: "operator1" for user 2 up to "operator9" for user 10;
// empty for any other user (the administrator has no column).
QString OperatorColumn(int userId);

// Width of the screen in twips (15 a pixel) below which the main window warns at load.
inline constexpr int kMinimumScreenTwips = 15000;
bool ScreenTooNarrow(int screenWidthPixels);

} // namespace app
