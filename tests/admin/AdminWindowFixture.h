#pragma once
// The fixture of the tests of the company, user and settings windows: one window at a time,
// opened (loaded) as the menu or button would, unloaded at the end, and the company rows read
// back or refused.

#include "support/Rows.h"
#include "support/Session.h"

#include "platform/forms/Form.h"

#include <memory>
#include <utility>

namespace admintest {

class AdminWindowTest : public testsupport::SessionTest {
protected:
    void TearDown() override
    {
        if (window && window->isLoaded())
            window->unload();
        window.reset();
        SessionTest::TearDown();
    }
    // A new window W (the one before it unloaded), loaded.
    template <class W, class... Args>
    W& open(Args&&... args)
    {
        if (window && window->isLoaded())
            window->unload();
        auto w = std::make_unique<W>(std::forward<Args>(args)...);
        W& shown = *w;
        window = std::move(w);
        shown.load();
        return shown;
    }
    db::Value scalar(const db::Sql& q) { return testrows::Scalar(session().database(), q); }
    db::Value company(int id, const char* column)
    {
        return scalar(db::Sql(QStringLiteral("SELECT %1 FROM Companies WHERE CompanyID = ?").arg(QLatin1String(column)),
                              {id}));
    }
    // Every update of a row of the table fails from here on (one table a test).
    void refuseWrites(const char* table)
    {
        ASSERT_TRUE(session().database()->TryExecuteScript(
            QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON %1 "
                           "BEGIN SELECT RAISE(ABORT, 'the row is locked'); END;")
                .arg(QLatin1String(table))));
    }

    std::unique_ptr<forms::Form> window;
};

} // namespace admintest
