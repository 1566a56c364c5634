#pragma once
// The settlement reports' rows for their tests, over a fixture `Base` of ReportRows.h: the
// parties, and one receivable (AgingDr) or payable (AgingCr) row with the document that wrote
// it. A party of the 21... codes is a supplier and its rows are payables.

#include "ReportRows.h"

#include "support/Rows.h"

namespace settlementtest {

constexpr long long kBuyerOne = 12001002;  // "Buyer One", account manager Ann
constexpr long long kDealerParty = 12002001;    // "Dealer", another sub type, no manager
constexpr long long kMillSupplier = 21001002;  // "Mill"

struct Amounts {
    double tr = 0;     // TrAmount
    double ret = 0;    // Return
    double pay = 0;    // Payment
    double wh = 0;     // WHTax
    double flood = 0;  // FloodTax
    double st = 0;     // STax
    double adv = 0;    // AdvAdj
    double disc = 0;   // Discount
    double tot = 0;    // TotPayment
};

// One aging row and the document that wrote it.
struct Entry {
    int type = 31;               // the writing document's type
    int docNo = 1;               // the item's number
    int day = 0;                 // the item's date, days into the year
    int day2 = -1;               // the writing document's date; -1: the item's
    long long party = kBuyerOne;
    Amounts a;
    const char* vendorInv = "";  // payables: the vendor's invoice number
    db::Value employee;          // the writing document's employee
    bool posted = true;
    bool cancelled = false;
    int docNo2 = 0;              // the writing document's number; 0: the item's
    db::Value docType;           // Null: the insert trigger names the item
    int fy = 1;
};

template <class Base>
class SettlementRows : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        ann = testrows::Insert(this->database(), "Employees", {"EmpName"}, {"Ann"});
        bob = testrows::Insert(this->database(), "Employees", {"EmpName"}, {"Bob"});
        testrows::Insert(this->database(), "AccLevel2", {"Level2ID", "L2AccName", "TypeID"}, {12002, "Dealers", 120});
        testrows::Insert(this->database(), "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID", "EmpID"},
                         {kBuyerOne, "Buyer One", 120, 12001, ann});
        testrows::Insert(this->database(), "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
                         {kDealerParty, "Dealer", 120, 12002});
        testrows::Insert(this->database(), "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
                         {kMillSupplier, "Mill", 210, 21001});
    }

    static bool payable(long long party) { return party / 1000000 == 21; }

    // The row and its document; returns the document's TranNo.
    long long add(const Entry& e)
    {
        const QDate date = this->day(e.day);
        const QDate date2 = e.day2 < 0 ? date : this->day(e.day2);
        const int docNo2 = e.docNo2 ? e.docNo2 : e.docNo;
        const long long tranNo = testrows::Insert(
            this->database(), "Transactions",
            {"DocNo", "TranDate", "TranType", "CompanyID", "FYID", "Posted", "Cancel", "EmpID", "PartyCode2", "D1"},
            {docNo2, date2, e.type, 1, e.fy, e.posted, e.cancelled, e.employee, e.party, e.vendorInv});
        QStringList fields{"TranNo", "DocNo", "DocNo2", "TranDate", "TranDate2", "PartyCode", "TranType", "TrAmount",
                           "Return", "Payment", "WHTax", "FloodTax", "STax", "AdvAdj", "Discount", "TotPayment",
                           "FYID", "CompanyID", "DocType"};
        db::Params values{tranNo, e.docNo, docNo2, date, date2, e.party, e.type, e.a.tr, e.a.ret, e.a.pay, e.a.wh,
                          e.a.flood, e.a.st, e.a.adv, e.a.disc, e.a.tot, e.fy, 1, e.docType};
        if (payable(e.party)) {
            fields << "VendorInvNo";
            values.push_back(QString::fromUtf8(e.vendorInv));
        }
        testrows::Insert(this->database(), payable(e.party) ? "AgingCr" : "AgingDr", fields, values);
        return tranNo;
    }

    long long ann = 0;
    long long bob = 0;
};

} // namespace settlementtest
