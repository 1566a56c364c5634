// The chart editors' levels driven through their own controls: each level's buttons and name
// box answer the user, in every window built on the chart editor.
#include "masters/ModifyAccounts.h"
#include "masters/ModifyBanks.h"
#include "masters/ModifyCustomers.h"
#include "masters/ModifyInventory.h"
#include "masters/ModifyServices.h"
#include "masters/ModifySuppliers.h"
#include "masters/Regions.h"

#include "support/Session.h"

#include "platform/forms/Twips.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// One level of one window: its list, its Add and Cancel buttons and its name box.
struct LevelControls {
    forms::DataList& list;
    forms::CommandButton& add;
    forms::CommandButton& cancel;
    forms::TextBox& name;
};

struct LevelCase {
    const char* window;
    std::function<std::unique_ptr<forms::ModalWindow>()> make;
    std::function<LevelControls(forms::ModalWindow&)> level;
};

template <class W>
std::function<std::unique_ptr<forms::ModalWindow>()> Make()
{
    return [] { return std::make_unique<W>(); };
}

template <class W>
std::function<LevelControls(forms::ModalWindow&)> Level(std::function<LevelControls(W&)> of)
{
    return [of](forms::ModalWindow& w) { return of(static_cast<W&>(w)); };
}

class ChartLevels : public testsupport::SessionTest {};

TEST_F(ChartLevels, ButtonsAndNameBoxOfALevelAnswerTheUser)
{
    using namespace masters;
    const LevelCase cases[] = {
        {"ModifyAccounts", Make<ModifyAccounts>(), Level<ModifyAccounts>([](ModifyAccounts& w) {
             return LevelControls{w.L2List, w.AddBttn2, w.CancelBttn2, w.SubCatCodeTxt};
         })},
        {"ModifyInventory", Make<ModifyInventory>(), Level<ModifyInventory>([](ModifyInventory& w) {
             return LevelControls{w.L1List, w.AddBttn, w.CancelBttn, w.CatCodeTxt};
         })},
        {"ModifyServices", Make<ModifyServices>(), Level<ModifyServices>([](ModifyServices& w) {
             return LevelControls{w.L2List, w.AddBttn2, w.CancelBttn2, w.SubCatCodeTxt};
         })},
        {"ModifyCustomers", Make<ModifyCustomers>(), Level<ModifyCustomers>([](ModifyCustomers& w) {
             return LevelControls{w.L3List, w.AddBttn3, w.CancelBttn3, w.AccCodeTxt};
         })},
        {"Regions", Make<Regions>(),
         Level<Regions>([](Regions& w) { return LevelControls{w.L1List, w.AddBttn, w.CancelBttn, w.CatCodeTxt}; })},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.window);
        std::unique_ptr<forms::ModalWindow> w = c.make();
        w->load();
        const LevelControls l = c.level(*w);

        l.name.setText(QStringLiteral("A name"));
        emit l.name.GotFocus();
        EXPECT_EQ(l.name.selectedText(), QStringLiteral("A name"));

        ASSERT_TRUE(l.add.isEnabled());
        l.add.click();
        EXPECT_FALSE(l.list.isEnabled());
        EXPECT_FALSE(l.add.isEnabled());
        l.cancel.click();
        EXPECT_TRUE(l.list.isEnabled());
        EXPECT_TRUE(l.add.isEnabled());
        EXPECT_TRUE(msgBox().texts().isEmpty());
        w->unload();
    }
}

// Every chart editor opens across a 1024-pixel screen without scrolling, its panes whole; the
// chart of accounts keeps its designed width, also when its account pane shows a details link.
TEST_F(ChartLevels, EveryEditorFitsTheWidthOfA1024PixelScreen)
{
    using namespace masters;
    constexpr int kRoom = 1024 - 16;  // the screen less the window's frame
    const std::pair<const char*, std::function<std::unique_ptr<forms::ModalWindow>()>> windows[] = {
        {"ModifyAccounts", Make<ModifyAccounts>()},   {"ModifyInventory", Make<ModifyInventory>()},
        {"ModifyServices", Make<ModifyServices>()},   {"ModifyCustomers", Make<ModifyCustomers>()},
        {"ModifySuppliers", Make<ModifySuppliers>()}, {"ModifyBanks", Make<ModifyBanks>()},
        {"Regions", Make<Regions>()},
    };
    for (const auto& [name, make] : windows) {
        SCOPED_TRACE(name);
        std::unique_ptr<forms::ModalWindow> w = make();
        w->load();
        w->show();
        QCoreApplication::processEvents();
        EXPECT_LE(w->minimumSizeHint().width(), kRoom);
        EXPECT_LE(w->width(), kRoom);
        w->unload();
    }

    ModifyAccounts w;
    w.load();
    w.show();
    for (const char* type : {"100", "110", "120", "210"}) {
        SCOPED_TRACE(type);
        w.L1List.setBoundText(QString::fromLatin1(type));
        w.L1List_Click();
        QCoreApplication::processEvents();
        EXPECT_EQ(w.DetailLbl.isVisible(), QLatin1String(type) != QLatin1String("100"));
        EXPECT_EQ(w.width(), forms::px(15000));
    }
    w.unload();
}

} // namespace
