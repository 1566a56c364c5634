#pragma once
// What a window showed each time its grid's rows were replaced by some (its model reset with
// rows): a long list's first screen, shown before the rest is read, and the window's totals or
// buttons at that moment.
//
//   struct Shown { int rows; QString total; };
//   testsupport::GridReplacements<Shown> replaced(w.DetailGrid, [&](int rows) {
//       return Shown{rows, w.Tot.text()};
//   });
//   w.ViewBttn.click();
//   testsupport::waitForRun(w);
//   ASSERT_EQ(replaced.size(), 1u);
//   EXPECT_EQ(replaced[0].rows, 200);

#include "platform/forms/DataGrid.h"

#include <QAbstractItemModel>
#include <QObject>

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace testsupport {

template <class Seen>
class GridReplacements {
public:
    // `seen(rows)`: what is kept of the window when the grid came to show `rows` rows.
    GridReplacements(forms::DataGrid& grid, std::function<Seen(int rows)> seen)
    {
        connection_ = QObject::connect(grid.model(), &QAbstractItemModel::modelReset,
                                       [this, &grid, seen = std::move(seen)] {
                                           if (grid.rowCount() > 0)
                                               seen_.push_back(seen(grid.rowCount()));
                                       });
    }
    ~GridReplacements() { QObject::disconnect(connection_); }
    GridReplacements(const GridReplacements&) = delete;
    GridReplacements& operator=(const GridReplacements&) = delete;

    std::size_t size() const { return seen_.size(); }
    bool empty() const { return seen_.empty(); }
    const Seen& operator[](std::size_t i) const { return seen_.at(i); }

private:
    QMetaObject::Connection connection_;
    std::vector<Seen> seen_;
};

} // namespace testsupport
