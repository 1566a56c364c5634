#include "printing/Quotation0.h"

#include "printing/PurchaseBill.h"

namespace printing {

namespace {

PrintHeaderFrame quotation0Frame()
{
    PrintHeaderFrame f = CompanyHeaderFrame(documents::kQuotationType);
    f.setting = LayoutSetting::Quote;
    f.companyBlockNumbers = {1, 2};
    f.letterheadNumbers = {11, 12};
    // The validity date is a text box, printed as typed.
    f.headerFields = {{QStringLiteral("DocNo"), QStringLiteral("DocNo")},
                      {QStringLiteral("Nature"), QStringLiteral("Terms")}};
    const std::vector<CopiedText> party = PartyBlockFields();
    f.headerFields.insert(f.headerFields.end(), party.begin(), party.end());
    f.headerFields.insert(f.headerFields.end(),
                          {{QStringLiteral("PartyContact"), QStringLiteral("PartyContact")},
                           {QStringLiteral("D1DtTxt"), QStringLiteral("D1Dt")},
                           {QStringLiteral("SubjLbl"), QStringLiteral("Subject")},
                           {QStringLiteral("TermsLbl"), QStringLiteral("Conditions")}});
    f.dateField = {QStringLiteral("TranDate"), QStringLiteral("TrDate")};
    f.captions = {{QStringLiteral("TLbl"), QStringLiteral("Total  ")}};
    return f;
}

} // namespace

const PrintHeaderFrame& Quotation0Frame()
{
    static const PrintHeaderFrame frame = quotation0Frame();
    return frame;
}

void Quotation0::Register()
{
    DocumentPrintHeader::Register(QString::fromLatin1(kName), QString::fromLatin1(kDesign), Quotation0Frame(),
                                  &PurchaseBillLines);
}

} // namespace printing
