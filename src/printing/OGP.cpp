#include "printing/OGP.h"

#include "printing/PurchaseBill.h"

namespace printing {

namespace {

PrintHeaderFrame ogpFrame()
{
    PrintHeaderFrame f = CompanyHeaderFrame(documents::kGatePassOutType);
    f.headerFields = {{QStringLiteral("DocNo"), QStringLiteral("DocNo")}};
    for (const std::vector<CopiedText>& fields : {PartyBlockFields(), ReferenceFields()})
        f.headerFields.insert(f.headerFields.end(), fields.begin(), fields.end());
    f.headerFields.insert(f.headerFields.end(), {{QStringLiteral("SupLbl"), QStringLiteral("SupplyTime")},
                                                 {QStringLiteral("VehLbl"), QStringLiteral("Vehicle")},
                                                 {QStringLiteral("DriverLbl"), QStringLiteral("Driver")},
                                                 {QStringLiteral("RemLbl"), QStringLiteral("Desc")}});
    f.dateField = {QStringLiteral("TranDate"), QStringLiteral("TrDate")};
    f.words = {};  // a gate pass has no amounts
    return f;
}

} // namespace

const PrintHeaderFrame& OGPFrame()
{
    static const PrintHeaderFrame frame = ogpFrame();
    return frame;
}

void OGP::Register()
{
    DocumentPrintHeader::Register(QString::fromLatin1(kName), QString::fromLatin1(kDesign), OGPFrame(),
                                  &PurchaseBillLines);
}

} // namespace printing
