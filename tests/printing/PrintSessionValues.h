#pragma once
// The session members the printed documents' tests print from: a company with every line of its
// block filled, the currency symbol Rs. and the user ali; the logos are looked for in `folder`.

#include "printing/DocumentPrintHeader.h"

namespace printtest {

inline printing::PrintSession CompanyPrintSession(const QString& folder, int company = 3)
{
    printing::PrintSession s;
    s.CompanyID = company;
    s.BizName = QStringLiteral("Telquist Traders");
    s.BizAdd = QStringLiteral("1 Mall Road");
    s.BizTel = QStringLiteral("Tel: 111");
    s.BizEMail = QStringLiteral("E-Mail: a@b.c");
    s.BizGST = QStringLiteral("G.S.T. Regn. No: 77");
    s.CurrencySymbol = QStringLiteral("Rs.");
    s.UName = QStringLiteral("ali");
    s.folder = folder;
    return s;
}

} // namespace printtest
