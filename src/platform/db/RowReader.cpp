#include "platform/db/RowReader.h"

#include "platform/db/RecordsetImpl.h"
#include "platform/db/Shape.h"

namespace db {

struct RowReader::Impl {
    std::shared_ptr<Database> db;
    Statement st;
    Sql source;
    std::vector<FieldInfo> fields;
    std::vector<Type> types;
    Status status;
    bool done = true;
};

RowReader::RowReader() : d_(std::make_unique<Impl>()) {}

RowReader::~RowReader() = default;

Status RowReader::TryOpen(const Sql& select, Connection& connection) { return TryOpen(select, connection.database()); }

Status RowReader::TryOpen(const Sql& select, const std::shared_ptr<Database>& database)
{
    Close();
    auto fail = [this](Status s) {
        d_->status = s;
        if (d_->db)
            d_->db->impl().noteFailure(s);
        return s;
    };
    if (!database)
        return fail(Status::Fail(ErrorCode::NotOpen, QStringLiteral("The database file is not open.")));
    d_->db = database;
    if (IsShapeCommand(select.text()))
        return fail(Status::Fail(ErrorCode::Parameters, QStringLiteral("A SHAPE command cannot be read row by row.")));
    DatabaseImpl& impl = database->impl();
    const JetTranslation* t = nullptr;
    Status s = impl.prepareBound(select, &t, &d_->st);
    if (s && t->kind != JetTranslation::Select)
        s = Status::Fail(ErrorCode::Parameters, QStringLiteral("Only a select can be read row by row."));
    if (!s) {
        d_->st = Statement();
        return fail(s);
    }
    d_->fields = ReadFields(impl, d_->st.get(), t->fieldNames);
    d_->types.clear();
    for (const FieldInfo& f : d_->fields)
        d_->types.push_back(f.type);
    d_->source = select;
    d_->done = false;
    d_->status = Status();
    return Status();
}

void RowReader::Close()
{
    d_->st = Statement();
    d_->fields.clear();
    d_->types.clear();
    d_->source = Sql();
    d_->done = true;
    d_->status = Status();
    d_->db.reset();
}

int RowReader::FieldCount() const { return static_cast<int>(d_->fields.size()); }

const FieldInfo& RowReader::FieldAt(int index) const { return d_->fields.at(static_cast<size_t>(index)); }

int RowReader::FieldIndex(const QString& name) const
{
    for (size_t i = 0; i < d_->fields.size(); ++i)
        if (d_->fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

bool RowReader::Next()
{
    if (d_->done || !d_->st)
        return false;
    const int rc = sqlite3_step(d_->st.get());
    if (rc == SQLITE_ROW)
        return true;
    d_->done = true;
    if (rc != SQLITE_DONE) {
        d_->status = d_->db->impl().sqliteError(rc);
        d_->db->impl().noteFailure(d_->status);
    }
    return false;
}

const Status& RowReader::status() const { return d_->status; }

bool RowReader::AtEnd() const { return d_->done; }

Status RowReader::TryReadPart(int rows, Recordset* part) { return TryReadPart(rows, part, ViewEnd{}); }

static_assert(ViewEnd::kWholeRows == RowSet::kBlockRows, "a view's rows are taken a block at a time");

ViewEnd RowReader::EndAfter(const Recordset& part, const ViewEnd& end)
{
    const RecordsetImpl& d = *part.impl();
    return {end.rows + part.RecordCount(), d.rows ? d.rows->text.chunkCount() : end.texts};
}

Status RowReader::TryReadPart(int rows, Recordset* part, const ViewEnd& end,
                              std::optional<std::chrono::steady_clock::time_point> until)
{
    part->Close();
    if (!d_->st && d_->status.ok())
        return Status::Fail(ErrorCode::NotOpen, QStringLiteral("The reader is not open."));
    if (!d_->status.ok())
        return d_->status;
    auto read = std::make_shared<RowSet>();
    read->ncols = static_cast<int>(d_->fields.size());
    read->fields = d_->fields;
    read->indexNames();
    // The view's rows in the block the part starts in are placeholders here, left out of its
    // order; its texts are numbered after the view's.
    const int lead = end.rows & (RowSet::kBlockRows - 1);
    if (lead > 0) {
        read->makeRoom(lead);
        read->status.assign(static_cast<size_t>(lead), RowGone);
    }
    read->text.startAfter(end.texts);
    if (!d_->done) {
        int rc = SQLITE_ROW;
        (void)ReadRows(*read, d_->st.get(), d_->types, rows, &rc, until);
        if (rc != SQLITE_ROW) {
            d_->done = true;
            if (rc != SQLITE_DONE) {
                d_->status = d_->db->impl().sqliteError(rc);
                d_->db->impl().noteFailure(d_->status);
                return d_->status;
            }
        }
    }
    AdoptRows(*part, std::move(read), d_->source, adLockReadOnly);
    return Status();
}

RowReader::Storage RowReader::StorageAt(int column) const
{
    switch (sqlite3_column_type(d_->st.get(), column)) {
    case SQLITE_NULL: return Storage::Null;
    case SQLITE_INTEGER: return Storage::Integer;
    case SQLITE_FLOAT: return Storage::Real;
    default: return Storage::Text;
    }
}

double RowReader::NumberAt(int column) const { return sqlite3_column_double(d_->st.get(), column); }

std::string_view RowReader::TextAt(int column) const
{
    sqlite3_value* v = sqlite3_column_value(d_->st.get(), column);
    if (sqlite3_value_type(v) == SQLITE_NULL)
        return std::string_view();
    const char* p = TextBytes(v);
    return std::string_view(p, static_cast<size_t>(sqlite3_value_bytes(v)));
}

Value RowReader::ValueAt(int column) const
{
    return ReadValue(d_->st.get(), column, d_->fields.at(static_cast<size_t>(column)).type);
}

Status ReadFirstValue(const Sql& select, Connection& connection, std::optional<Value>* value)
{
    value->reset();
    RowReader rows;
    if (Status s = rows.TryOpen(select, connection); !s)
        return s;
    if (rows.Next())
        *value = rows.ValueAt(0);
    return rows.status();
}

} // namespace db
