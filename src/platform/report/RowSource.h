#pragma once
// The rows a layout prints: one level of rows with fields found by name (without regard to
// case) and, per row, child chapters found by name (the levels of a SHAPE recordset).
// RecordsetSource adapts a db::Recordset; tests and other callers may supply their own.
//
// Values are QVariants: a null QVariant is Null; numbers (int, qlonglong, double), QDate,
// QDateTime, bool and QString are printed and formatted as their kind.

#include <QString>
#include <QVariant>

#include <memory>

namespace report {

class RowSource {
public:
    virtual ~RowSource() = default;

    virtual int rowCount() const = 0;
    // The index of a field, without regard to case; -1 when the rows have no such field.
    virtual int fieldIndex(const QString& name) const = 0;
    virtual QVariant value(int row, int field) const = 0;
    // The child rows held in the chapter field `name` of a row; nullptr when there is no
    // such chapter (a chapter without rows is a source with rowCount() 0).
    virtual std::shared_ptr<const RowSource> chapter(int row, const QString& name) const = 0;
};

} // namespace report
