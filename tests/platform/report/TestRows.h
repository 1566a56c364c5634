#pragma once
// Rows held in memory for the layout tests: a table of fields and values, each row with
// optional chapters of child rows.

#include "platform/report/RowSource.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <memory>
#include <vector>

// The chart-of-accounts design the layout tests lay out.
inline const QString kChart = QStringLiteral(REPORT_TEST_LAYOUTS "/Chart.json");

namespace report::test {

class Rows : public RowSource {
public:
    explicit Rows(QStringList fields) : fields_(std::move(fields)) {}

    // Adds a row; returns its index.
    int add(std::vector<QVariant> values)
    {
        values.resize(static_cast<size_t>(fields_.size()));
        values_.push_back(std::move(values));
        chapters_.emplace_back();
        return static_cast<int>(values_.size()) - 1;
    }
    // Gives a row a chapter of child rows.
    void setChapter(int row, const QString& name, std::shared_ptr<Rows> child)
    {
        chapters_[static_cast<size_t>(row)][name.toLower()] = std::move(child);
    }

    int rowCount() const override { return static_cast<int>(values_.size()); }
    int fieldIndex(const QString& name) const override
    {
        for (qsizetype i = 0; i < fields_.size(); ++i)
            if (fields_[i].compare(name, Qt::CaseInsensitive) == 0)
                return static_cast<int>(i);
        return -1;
    }
    QVariant value(int row, int field) const override
    {
        return values_[static_cast<size_t>(row)][static_cast<size_t>(field)];
    }
    std::shared_ptr<const RowSource> chapter(int row, const QString& name) const override
    {
        const auto& m = chapters_[static_cast<size_t>(row)];
        const auto it = m.find(name.toLower());
        return it == m.end() ? nullptr : it->second;
    }

private:
    QStringList fields_;
    std::vector<std::vector<QVariant>> values_;
    std::vector<std::map<QString, std::shared_ptr<Rows>>> chapters_;
};

} // namespace report::test
