// Windows attached to menu items from outside the main window's library: a child window keeps
// one instance, a modal window runs to its close. Stored documents open by type and page
// layouts by name through what their libraries registered.
#include "app/Parent.h"
#include "app/WindowRegistry.h"

#include "support/Session.h"

#include <QMdiArea>

#include <cstdint>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

class CountingChild : public forms::ChildWindow {
public:
    CountingChild() { setObjectName("SaleInvoices"); }
    static inline int loads = 0;

protected:
    void Form_Load() override { ++loads; }
};

class CountingModal : public forms::ModalWindow {
public:
    CountingModal() { setObjectName("CompanyInfo"); }
};

class WindowRegistryTest : public testsupport::SessionTest {
protected:
    void TearDown() override
    {
        app::UnregisterWindow("SaleInvoices");
        app::UnregisterWindow("CompanyInfo");
        app::UnregisterDocumentOpener(31);
        app::UnregisterLayout("Invoice");
        SessionTest::TearDown();
    }
};

TEST_F(WindowRegistryTest, AChildWindowOpensOnceAndComesToTheFront)
{
    app::RegisterChild<CountingChild>("SaleInvoices");
    CountingChild::loads = 0;
    const auto before = ::Parent->mdiArea()->subWindowList().size();  // the welcome window
    ::Parent->SalMod_Click(50);
    ::Parent->SalMod_Click(50);
    EXPECT_EQ(CountingChild::loads, 1);
    ASSERT_NE(forms::loadedChild<CountingChild>(), nullptr);
    EXPECT_EQ(::Parent->mdiArea()->subWindowList().size(), before + 1);

    forms::loadedChild<CountingChild>()->unload();
    ::Parent->SalMod_Click(50);
    EXPECT_EQ(CountingChild::loads, 2);
}

TEST_F(WindowRegistryTest, AModalWindowRunsUntilItCloses)
{
    app::RegisterModal<CountingModal>("CompanyInfo");
    forms::ModalScript modal;
    ::Parent->Gen_Click(20);
    EXPECT_EQ(modal.shown(), QStringList{"CompanyInfo"});
    EXPECT_TRUE(msgBox().empty());
}

TEST_F(WindowRegistryTest, ADocumentOpensThroughTheOpenerOfItsTypeOnly)
{
    std::vector<std::int32_t> opened;
    app::RegisterDocumentOpener(31, [&](std::int32_t tranNo) {
        opened.push_back(tranNo);
        return tranNo != 99;  // the window could not load 99
    });
    EXPECT_TRUE(app::OpenDocument(31, 12));
    EXPECT_FALSE(app::OpenDocument(31, 99));
    EXPECT_FALSE(app::OpenDocument(32, 12));  // no window for the type
    EXPECT_EQ(opened, (std::vector<std::int32_t>{12, 99}));

    app::UnregisterDocumentOpener(31);
    EXPECT_FALSE(app::OpenDocument(31, 12));
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(WindowRegistryTest, ALayoutShowsByNameWithItsArguments)
{
    std::vector<app::LayoutArgs> shown;
    app::RegisterLayout("Invoice", {.show = [&](const app::LayoutArgs& a) {
                                        shown.push_back(a);
                                        return true;
                                    },
                                    .query = {},
                                    .design = ":/layouts/Invoice.json"});
    EXPECT_TRUE(app::ShowLayout("Invoice", {.keys = {db::Value(7)}, .output = app::LayoutOutput::Print}));
    EXPECT_FALSE(app::ShowLayout("NoSuchLayout"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].keys, db::Params{db::Value(7)});
    EXPECT_EQ(shown[0].output, app::LayoutOutput::Print);
    EXPECT_TRUE(app::RegisteredLayouts().contains("Invoice"));
}

// A caller that finds no target of its name says so, naming it; a menu item says nothing.
TEST_F(WindowRegistryTest, WhatIsNotRegisteredIsToldByName)
{
    const struct {
        std::function<bool()> open;
        const char* named;
    } cases[] = {
        {[] { return app::ShowLayout("NoSuchLayout"); }, "The page layout \"NoSuchLayout\" is not available"},
        {[] { return ::Parent->OpenWindow("NoSuchWindow"); }, "The window \"NoSuchWindow\" is not available"},
        {[] { return app::OpenDocument(77, 1); }, "No window of this version shows documents of type 77"},
    };
    for (const auto& c : cases) {
        msgBox().clear();
        EXPECT_FALSE(c.open()) << c.named;
        ASSERT_EQ(msgBox().count(), 1) << c.named;
        EXPECT_EQ(msgBox().last().title.toStdString(), "Not Available");
        EXPECT_TRUE(msgBox().last().text.startsWith(QLatin1String(c.named))) << msgBox().last().text.toStdString();
    }
    // A menu item whose window is not registered says so too, naming it.
    msgBox().clear();
    ::Parent->SalMod_Click(50);  // SaleInvoices, not registered here
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_TRUE(msgBox().last().text.startsWith(QLatin1String("The window \"SaleInvoices\" is not available")));
}

} // namespace
