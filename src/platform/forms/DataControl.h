#pragma once
// forms::DataControl: the data control of a window. It keeps a connection string, a record
// source and a lock type, opens its recordset on its own logical connection when refreshed,
// and is the data source of the controls bound to it: they show the fields of its current
// row and follow it when it moves.
//
//   forms::DataControl SubTran{"SubTran", db::adLockBatchOptimistic,
//                              "SELECT * FROM SubTransactions where TranNo=0"};
//   SubTran.setRecordSource(db::Sql("Select * from subtransactions where tranno = ?", {no}));
//   SubTran.refresh();
//   SubTran.recordset().AddNew();             // the full db::Recordset API
//
// Bound controls take a DataSource: a data control or a plain recordset.

#include "platform/db/Recordset.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace forms {

class DataControl : public QObject {
    Q_OBJECT
public:
    explicit DataControl(const QString& objectName = QString(), db::LockTypeEnum lock = db::adLockOptimistic,
                         const db::Sql& recordSource = db::Sql(), QObject* parent = nullptr);
    ~DataControl() override;

    // The connection string (db::ConnectionString() unless set).
    const QString& connectionString() const { return connectionString_; }
    void setConnectionString(const QString& s) { connectionString_ = s; }
    const db::Sql& recordSource() const { return recordSource_; }
    void setRecordSource(const db::Sql& source) { recordSource_ = source; }
    db::LockTypeEnum lockType() const { return lock_; }
    void setLockType(db::LockTypeEnum lock) { lock_ = lock; }

    // Runs the record source again (dropping pending changes, a pending new row, any filter
    // and sort); the first row is current. When the new source fails, the recordset is
    // opened on the previous source again, so that it keeps its rows, and the failure is
    // returned. refresh() throws db::Error instead.
    db::Status tryRefresh();
    // Refreshes in place of the rows held only when the new source is read whole: a failure
    // keeps the rows and their pending edits (db::Recordset::TryOpenReplacing).
    db::Status tryRefreshReplacing();
    void refresh() { tryRefresh().orThrow(); }

    db::Recordset& recordset() { return rs_; }
    const db::Recordset& recordset() const { return rs_; }
    // Closes the recordset when it is open.
    void close() { rs_.Close(); }

private:
    QString connectionString_;
    db::Sql recordSource_;
    db::Sql openedSource_;
    db::LockTypeEnum lock_;
    db::Recordset rs_;
};

// What a bound control is bound to: a data control's recordset or a plain recordset.
class DataSource {
public:
    DataSource() = default;
    DataSource(std::nullptr_t) {}
    DataSource(DataControl& dc) : rs_(&dc.recordset()) {}
    DataSource(DataControl* dc) : rs_(dc ? &dc->recordset() : nullptr) {}
    DataSource(db::Recordset& rs) : rs_(&rs) {}
    DataSource(db::Recordset* rs) : rs_(rs) {}
    db::Recordset* recordset() const { return rs_; }
    explicit operator bool() const { return rs_ != nullptr; }

private:
    db::Recordset* rs_ = nullptr;
};

namespace detail {

// A subscription to a recordset's changes that knows when the recordset is gone: the
// observer holds the only strong reference to a token, and the recordset drops its
// observers when it is destroyed, so an expired token means there is nothing to unsubscribe.
class RecordsetLink {
public:
    RecordsetLink() = default;
    ~RecordsetLink() { reset(); }
    RecordsetLink(const RecordsetLink&) = delete;
    RecordsetLink& operator=(const RecordsetLink&) = delete;

    void attach(db::Recordset* rs, std::function<void(const db::RecordsetEvent&)> handler);
    void reset();
    // The recordset, or nullptr when none is attached or it is gone.
    db::Recordset* get() const { return (rs_ && !token_.expired()) ? rs_ : nullptr; }

private:
    db::Recordset* rs_ = nullptr;
    int id_ = -1;
    std::weak_ptr<int> token_;
};

// One field of a data source's current row, for the simple bound controls. show() is
// called with the field's value whenever the current row moves, the rows are replaced or the
// field of the current row changes; write() puts a value into the current row in memory.
class FieldBinding {
public:
    std::function<void(const db::Value&)> show;

    void setSource(const DataSource& source);
    db::Recordset* source() const { return link_.get(); }
    void setField(const QString& field);
    const QString& field() const { return field_; }
    bool bound() const { return source() && !field_.isEmpty(); }

    // The value shown: the field of the current row (Null at BOF/EOF or without a field).
    db::Value current() const;
    // Writes the current row's field in memory; false when there is no row or the column
    // refuses the value.
    bool write(const db::Value& v);
    // Shows the current value again.
    void refresh();

private:
    void onEvent(const db::RecordsetEvent& e);
    int fieldIndex() const;
    RecordsetLink link_;
    QString field_;
    bool writing_ = false;
};

} // namespace detail
} // namespace forms
