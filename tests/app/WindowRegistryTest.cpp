// Windows attached to menu items from outside the main window's library: a child window keeps
// one instance, a modal window runs to its close.
#include "app/Parent.h"
#include "app/WindowRegistry.h"

#include "support/Session.h"

#include <QMdiArea>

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

} // namespace
