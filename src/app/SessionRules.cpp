#include "app/SessionRules.h"

#include "platform/text/Text.h"

namespace app {

CompanyHeader MakeCompanyHeader(const QString& name, const QString& address,
                                const QString& telephones, const QString& fax,
                                const QString& email, const QString& salesTaxReg,
                                const QString& ntn)
{
    CompanyHeader h;
    h.BizName = name;
    h.BizAdd = address;
    h.BizTel = QStringLiteral("Tel: ") + telephones;
    if (!fax.isEmpty())
        h.BizTel += QStringLiteral("   Fax: ") + fax;
    h.BizEMail = QStringLiteral("E-Mail: ") + email;
    if (!salesTaxReg.isEmpty())
        h.BizGST = QStringLiteral("G.S.T. Regn. No: ") + salesTaxReg;
    if (!ntn.isEmpty())
        h.BizNTN = QStringLiteral("N.T.N.: ") + ntn;
    return h;
}

std::optional<StockMovementFlags> DecodeStockMovement(std::optional<double> stockMovement)
{
    if (!stockMovement)
        return std::nullopt;
    const double v = *stockMovement;
    const int tens = v == 11 || v == 12 || v == 13 ? 1 : v == 21 || v == 22 || v == 23 ? 2 : 0;
    if (tens == 0)
        return std::nullopt;
    const int units = static_cast<int>(v) % 10;
    StockMovementFlags f;
    f.InvIGP = tens == 1 ? 0 : 1;
    f.InvPB = tens == 2 ? 0 : 1;
    f.InvOGP = units == 1 ? 0 : 1;
    f.InvDC = units == 2 ? 0 : 1;
    f.InvSI = units == 3 ? 0 : 1;
    return f;
}

StockMovementChoice StockMovementOptions(const QString& storedCode)
{
    for (const char* code : {"11", "12", "13", "21", "22", "23"}) {
        if (storedCode == QLatin1String(code))
            return {code[0] - '0', code[1] - '0'};
    }
    return {};
}

std::optional<int> ComposeStockMovement(const StockMovementChoice& choice)
{
    const bool inward = choice.inward == 1 || choice.inward == 2;
    const bool outward = choice.outward >= 1 && choice.outward <= 3;
    if (!inward || !outward)
        return std::nullopt;
    return choice.inward * 10 + choice.outward;
}

QString FinancialYearText(const QDate& start, const QDate& end)
{
    return QStringLiteral("Financial Year Starting From  ")
           + text::Format(start, QStringLiteral("mmm d, yyyy")) + QStringLiteral("  To  ")
           + text::Format(end, QStringLiteral("mmm d, yyyy"));
}

QString CostStartDateText(const QDate& start)
{
    return QStringLiteral(" AND ((Transactions.TranDate)>=#")
           + text::Format(start, QStringLiteral("MM-dd-yyyy")) + QStringLiteral("#)");
}

QString CostEndDateText(const QDate& end)
{
    return QStringLiteral(" AND ((Transactions.TranDate)<=#")
           + text::Format(end, QStringLiteral("MM-dd-yyyy")) + QStringLiteral("#)");
}

QString OperatorColumn(int userId)
{
    if (userId < 2 || userId > 10)
        return {};
    return QStringLiteral("operator%1").arg(userId - 1);
}

bool ScreenTooNarrow(int screenWidthPixels)
{
    return screenWidthPixels * 15 < kMinimumScreenTwips;
}

} // namespace app
