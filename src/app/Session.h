#pragma once
// The values a login gives the session, without the main window: who is logged in, to which
// company and year, how the company prints, posts and counts stock, the shared connection and
// the shared lists. The main window `Parent` carries them as its own members; a test of rules
// keeps them alone.

#include "app/SessionRules.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>

#include <cstdint>

namespace app {

struct SessionValues {
    db::Connection Krovconn;      // the shared connection, open from load to unload
    std::uint8_t CompanyID = 0;   // current company
    std::int16_t FYID = 0;        // current financial year
    QDate FYStart;                // first day of the year
    QDate FYEnd;                  // last day of the year
    QString BizName;              // company lines of printed documents (MakeCompanyHeader)
    QString BizAdd;
    QString BizTel;
    QString BizEMail;
    QString BizGST;
    QString BizNTN;
    std::uint8_t QuoteType = 0;   // page layouts and letterhead top margins (twips)
    std::int16_t QuoteTM = 0;
    std::uint8_t POType = 0;
    std::int16_t POTM = 0;
    std::uint8_t DCType = 0;
    std::int16_t DCTM = 0;
    std::uint8_t InvoiceType = 0;
    std::int16_t InvoiceTM = 0;
    std::uint8_t InvoiceTypeTax = 0;
    std::int16_t InvoiceTMTax = 0;
    QString CurrencyName;
    QString CurrencySymbol;
    std::int32_t CurrencySerial = 0;  // Companies.cserial, as delivered
    std::int16_t SLocation = 0;   // default stock location
    QString UName;                // current user's name
    std::uint8_t KrovUser = 0;    // current user; 1 is the administrator
    std::uint8_t AutoPost = 0;    // 1 = documents are saved posted
    QString CostStartDate;        // bounds of the next cost refresh (CostStartDateText)
    QString CostEndDate;          //   (CostEndDateText)
    std::uint8_t InvIGP = 0;      // InvLedger flags by document kind (DecodeStockMovement)
    std::uint8_t InvPB = 0;
    std::uint8_t InvOGP = 0;
    std::uint8_t InvDC = 0;
    std::uint8_t InvSI = 0;
    db::Recordset InvListRst;     // shared list of all items
    db::Recordset AccListRst;     // shared list of all accounts
};

// Sets the six company lines of printed documents (MakeCompanyHeader), as the login does and
// as the company details window does after it has written the row.
void SetCompanyLines(SessionValues& session, const CompanyHeader& header);
// Sets the five stock-movement flags (DecodeStockMovement), as the login does and as the
// inventory movement settings window does after it has written the code.
void SetStockMovementFlags(SessionValues& session, const StockMovementFlags& flags);

// Sets the values of the logged-in user `userName` (`userId`), of the current row of
// `financialYear` and of the current row of `company`.
void SetSessionMembers(SessionValues& session, const QString& userName, std::uint8_t userId,
                       db::Recordset& financialYear, db::Recordset& company);

} // namespace app
