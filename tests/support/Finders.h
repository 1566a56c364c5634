#pragma once
// A logged-in session for the tests of the find dialogs: the child windows a test opened are
// closed after it, and a dialog's list and searches are read and run as a user would.
//
//   class FindDialogTest : public testsupport::FinderTest {};
//   TEST_F(FindDialogTest, Searches) {
//       finders::FindSales f;
//       f.load();
//       search(f, 0, "12");                      // "Serial No." 12, then FInd
//       EXPECT_EQ(serials(f), QStringList{"12"});
//   }

#include "support/Rows.h"
#include "support/Session.h"

#include "finders/FindDialog.h"

#include "platform/forms/Form.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

#include <functional>

namespace testsupport {

// A document header as the finders list it; the users who added and edited it are user 1.
struct FindDoc {
    int tranNo;
    int type;
    int docNo;
    int dayOfYear = 10;
    const char* party = "";  // Text1
    const char* terms = "";  // Nature
    const char* text2 = "";
    const char* text4 = "";
    const char* d1 = "";
    const char* d2 = "";
    const char* remarks = "";
    double amount = 0;       // TrAmount
    double carriage = 0;
    int location = 1;        // LocationFrom
    int locationTo = 1;
    int company = 1;
    int fy = 1;
    bool posted = true;
    bool cancelled = false;
};

class FinderTest : public SessionTest {
protected:
    void doc(const FindDoc& d)
    {
        testrows::Insert(session().database(), "Transactions",
                         {"TranNo", "DocNo", "TranDate", "TranType", "CompanyID", "FYID", "Posted", "Cancel",
                          "InvLedger", "Text1", "Nature", "Text2", "Text4", "D1", "D2", "Desc", "TrAmount",
                          "Carriage", "LocationFrom", "LocationTo", "UserAdded", "UserEdited", "TimeAdded",
                          "TimeEdited"},
                         {d.tranNo, d.docNo, Parent->FYStart.addDays(d.dayOfYear), d.type, d.company, d.fy, d.posted,
                          d.cancelled, false, d.party, d.terms, d.text2, d.text4, d.d1, d.d2, d.remarks, d.amount,
                          d.carriage, d.location, d.locationTo, 1, 1, QDateTime(Parent->FYStart, QTime(9, 30)),
                          QDateTime(Parent->FYStart, QTime(10, 0))});
    }
    void TearDown() override
    {
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SessionTest::TearDown();
    }
    // The first column (the serial) of every row listed, in the grid's order.
    static QStringList serials(finders::FindDialog& f)
    {
        QStringList out;
        for (int row = 0; row < f.TranRst.recordset().RecordCount(); ++row)
            out << f.TranGrid.column(0).textAt(row);
        return out;
    }
    // Presses the owner window's Find; inside the finder of class F that shows, `choose` narrows
    // the list and its current row is opened with a double-click. True when the finder had gone
    // afterwards; *shown receives the windows shown modally.
    template <class F>
    static bool openThroughFinder(QAbstractButton& find, const std::function<void(F&)>& choose, QStringList* shown)
    {
        forms::ModalScript modal;
        bool unloaded = false;
        modal.next<F>([&](F& f) {
            choose(f);
            f.TranGrid_DblClick();
            unloaded = !f.isLoaded();
        });
        find.click();
        *shown = modal.shown();
        return unloaded;
    }
    // Chooses the search choice, types the value and presses FInd.
    static void search(finders::FindDialog& f, int choice, const QString& value)
    {
        f.ColList.setListIndex(choice);
        f.ValueBox.setText(value);
        f.FindBttn_Click();
    }
};

} // namespace testsupport
