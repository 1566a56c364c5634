#include "platform/forms/DataControl.h"

#include "platform/db/Connection.h"

#include "platform/db/Database.h"

namespace forms {

DataControl::DataControl(const QString& objectName, db::LockTypeEnum lock, const db::Sql& recordSource,
                         QObject* parent)
    : QObject(parent), connectionString_(db::ConnectionString()), recordSource_(recordSource), lock_(lock)
{
    setObjectName(objectName);
}

DataControl::~DataControl() = default;

db::Status DataControl::tryRefresh()
{
    const bool hadRows = rs_.IsOpen();
    db::Status s = rs_.TryOpen(recordSource_, connectionString_, db::adOpenStatic, lock_);
    if (s.ok()) {
        openedSource_ = recordSource_;
        return s;
    }
    if (hadRows && !openedSource_.isEmpty())
        (void)rs_.TryOpen(openedSource_, connectionString_, db::adOpenStatic, lock_);
    return s;
}

db::Status DataControl::tryRefreshReplacing()
{
    db::Connection c;
    db::Status s = c.TryOpen(connectionString_);
    if (s)
        s = rs_.TryOpenReplacing(recordSource_, c.database(), db::adOpenStatic, lock_);
    if (s)
        openedSource_ = recordSource_;
    return s;
}

namespace detail {

void RecordsetLink::attach(db::Recordset* rs, std::function<void(const db::RecordsetEvent&)> handler)
{
    reset();
    if (!rs)
        return;
    auto token = std::make_shared<int>(1);
    token_ = token;
    rs_ = rs;
    // A notification already under way may still hold the observer after it is dropped:
    // the token then says it is dead.
    id_ = rs->Subscribe([token, h = std::move(handler)](const db::RecordsetEvent& e) {
        if (*token)
            h(e);
    });
}

void RecordsetLink::reset()
{
    if (auto t = token_.lock())
        *t = 0;
    if (db::Recordset* rs = get())
        rs->Unsubscribe(id_);
    rs_ = nullptr;
    id_ = -1;
    token_.reset();
}

void FieldBinding::setSource(const DataSource& source)
{
    link_.attach(source.recordset(), [this](const db::RecordsetEvent& e) { onEvent(e); });
    refresh();
}

void FieldBinding::setField(const QString& field)
{
    field_ = field;
    refresh();
}

int FieldBinding::fieldIndex() const
{
    db::Recordset* rs = source();
    if (!rs || field_.isEmpty() || !rs->IsOpen())
        return -1;
    return rs->FieldIndex(field_);
}

db::Value FieldBinding::current() const
{
    db::Recordset* rs = source();
    const int f = fieldIndex();
    if (f < 0 || rs->CurrentIndex() < 0)
        return db::Value();
    db::Value v;
    if (!rs->TryGet(f, &v).ok())
        return db::Value();
    return v;
}

bool FieldBinding::write(const db::Value& v)
{
    db::Recordset* rs = source();
    const int f = fieldIndex();
    if (f < 0 || rs->CurrentIndex() < 0)
        return false;
    writing_ = true;
    const bool ok = rs->TrySet(f, v).ok();
    writing_ = false;
    return ok;
}

void FieldBinding::refresh()
{
    if (show && bound())
        show(current());
}

void FieldBinding::onEvent(const db::RecordsetEvent& e)
{
    if (writing_ || e.kind == db::RecordsetEvent::RowsAppended)
        return;  // the current row stays (CurrentChanged follows when it moves)
    if (e.kind == db::RecordsetEvent::FieldChanged) {
        db::Recordset* rs = source();
        if (!rs || (e.field >= 0 && e.field != fieldIndex()) || e.row != rs->GetBookmark())
            return;
    }
    refresh();
}

} // namespace detail
} // namespace forms
