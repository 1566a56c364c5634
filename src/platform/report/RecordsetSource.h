#pragma once
// A db::Recordset as the rows of a layout, SHAPE chapters included.
//
// Handed a recordset of a window (by reference), it reads the rows the recordset shows, in
// its order and with its filter, through a clone of its own: the window's recordset keeps its
// current row (so its bound controls see no move), and the rows stay readable after the
// window closes it. Handed a recordset to keep (by move), it reads that one. A chapter's
// rows are read the same way, each chapter once.

#include "platform/db/Recordset.h"
#include "platform/report/RowSource.h"

#include <unordered_map>
#include <vector>

namespace report {

class RecordsetSource : public RowSource {
public:
    explicit RecordsetSource(const db::Recordset& shown);
    explicit RecordsetSource(db::Recordset&& own);

    int rowCount() const override;
    int fieldIndex(const QString& name) const override;
    QVariant value(int row, int field) const override;
    std::shared_ptr<const RowSource> chapter(int row, const QString& name) const override;

private:
    int indexInRows(int row) const; // the row's place in rows_

    mutable db::Recordset rows_; // moved to a row only to read its chapters
    std::vector<int> order_;      // the shown order as places in rows_; empty: the same order
    int count_ = 0;
    mutable std::unordered_map<long long, std::shared_ptr<const RowSource>> chapters_;
};

} // namespace report
