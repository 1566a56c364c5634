#include "platform/report/RecordsetSource.h"

namespace report {

RecordsetSource::RecordsetSource(const db::Recordset& shown)
{
    if (!shown.IsOpen())
        return;
    db::Status status = shown.TryClone(&rows_);
    if (!status.ok() || !rows_.IsOpen())
        return;
    count_ = shown.RecordCount();
    // The clone has an order of its own; keep the rows in the order the window shows them.
    bool same = rows_.RecordCount() == count_;
    for (int i = 0; same && i < count_; ++i)
        same = rows_.BookmarkAt(i) == shown.BookmarkAt(i);
    if (same)
        return;
    std::unordered_map<db::Bookmark, int> place;
    for (int j = 0, n = rows_.RecordCount(); j < n; ++j)
        place.emplace(rows_.BookmarkAt(j), j);
    order_.reserve(static_cast<size_t>(count_));
    for (int i = 0; i < count_; ++i) {
        const auto it = place.find(shown.BookmarkAt(i));
        if (it != place.end())
            order_.push_back(it->second);
    }
    count_ = static_cast<int>(order_.size());
}

RecordsetSource::RecordsetSource(db::Recordset&& own) : rows_(std::move(own))
{
    count_ = rows_.IsOpen() ? rows_.RecordCount() : 0;
}

int RecordsetSource::indexInRows(int row) const
{
    if (row < 0 || row >= count_)
        return -1;
    return order_.empty() ? row : order_[static_cast<size_t>(row)];
}

int RecordsetSource::rowCount() const { return count_; }

int RecordsetSource::fieldIndex(const QString& name) const
{
    return rows_.IsOpen() ? rows_.FieldIndex(name) : -1;
}

QVariant RecordsetSource::value(int row, int field) const
{
    const int i = indexInRows(row);
    if (i < 0 || field < 0)
        return {};
    return rows_.ValueAt(i, field).toVariant();
}

std::shared_ptr<const RowSource> RecordsetSource::chapter(int row, const QString& name) const
{
    const int i = indexInRows(row);
    const int field = fieldIndex(name);
    if (i < 0 || field < 0 || !rows_.FieldAt(field).chapter)
        return nullptr;
    const long long key = static_cast<long long>(i) * rows_.FieldCount() + field;
    if (const auto it = chapters_.find(key); it != chapters_.end())
        return it->second;
    db::Recordset child;
    if (!rows_.TryMoveTo(i).ok() || !rows_.TryChapter(rows_.FieldAt(field).name, &child).ok())
        return nullptr;
    auto source = std::make_shared<RecordsetSource>(std::move(child));
    chapters_.emplace(key, source);
    return source;
}

} // namespace report
