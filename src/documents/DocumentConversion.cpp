#include "documents/DocumentConversion.h"

#include "documents/DocumentSerials.h"
#include "documents/DocumentTypes.h"

#include "platform/db/Sql.h"
#include "platform/text/Text.h"

namespace documents {

ConversionTarget ConversionInto(int targetType, std::uint8_t afterSave, const QString& markColumn,
                                const QString& markPrefix, const QString& markDateColumn)
{
    return {afterSave, targetType, QString::fromLatin1(DocumentTypeOf(targetType).window), markColumn, markPrefix,
            markDateColumn};
}

int ConversionRight(int targetType) { return targetType == 0 ? 0 : DocumentTypeOf(targetType).addRight; }

QString ConversionMark(const QString& prefix, std::int64_t serial)
{
    return prefix + QString::number(serial);
}

TradeHeader ConvertedHeader(const TradeHeader& source, int targetType, std::int64_t serial, const QDate& today)
{
    TradeHeader h = source;
    h.TranType = targetType;
    h.Adding = true;
    h.TranNo = 0;
    h.LoadedDocNo.clear();
    h.DocNo = QString::number(serial);
    h.TrDate = today;
    return h;
}

std::vector<StockLine> ConvertedLines(std::vector<StockLine> lines, bool copyProductSerials)
{
    for (StockLine& l : lines) {
        l.FlowId = 0;  // new lines of the target
        l.Packing = db::Value();
        if (!copyProductSerials)
            l.ProductSerials = db::Value();
    }
    return lines;
}

std::vector<StockLine> LinesWithoutTax(std::vector<StockLine> lines)
{
    for (StockLine& l : lines) {
        l.Tax1Rate = l.Tax1Amt = l.Tax2Rate = l.Tax2Amt = std::int64_t(0);
        l.TotalInclTax = l.ItemValue;
    }
    return lines;
}

QString ConversionMarkDate(const QDate& today)
{
    return text::Format(today, QStringLiteral("Short Date"));
}

ConversionResult WriteConversion(const ConversionTarget& instance, int sourceType, std::int32_t sourceTranNo,
                                 const ConversionRows& rows, const DocumentSession& session, const QDate& today,
                                 const std::shared_ptr<db::Database>& database)
{
    ConversionResult result;
    if (!database || !rows || instance.markColumn.isEmpty()) {
        result.save.status = db::Status::Fail(db::ErrorCode::Argument, QStringLiteral("Nothing to convert."));
        return result;
    }
    const db::Status status = db::RunAtomic(
        [&]() -> db::Status {
            db::Status read;
            result.serial = NextSerialOfType(instance.targetType, session, database, &read);
            if (!read)
                return read;
            const DocumentType& type = DocumentTypeOf(instance.targetType);
            if (FittingSerial(result.serial, type.serialLength).isEmpty()) {
                result.serialsUsedUp = true;
                result.save.outcome = SaveOutcome::Refused;
                result.save.refusal = Refusal{SerialsUsedUpText(QString::fromUtf8(type.caption), type.serialLength),
                                              QString::fromLatin1(kSerialsUsedUpTitle)};
                return db::Status::Fail(db::ErrorCode::Argument, result.save.refusal->text);
            }
            Document target = rows(result.serial, today);
            target.tranType = instance.targetType;
            target.tranNo = 0;
            result.save = WriteDocument(target, session, database);
            if (!result.save.saved())
                return result.save.status.ok() ? db::Status::Fail(db::ErrorCode::Argument,
                                                                  result.save.refusal ? result.save.refusal->text
                                                                                      : QString())
                                               : result.save.status;
            // The mark columns are the instance's own names, never a typed text.
            QString set = QStringLiteral("[%1] = ?").arg(instance.markColumn);
            db::Params values{ConversionMark(instance.markPrefix, result.serial)};
            if (!instance.markDateColumn.isEmpty()) {
                set += QStringLiteral(", [%1] = ?").arg(instance.markDateColumn);
                values.push_back(ConversionMarkDate(today));
            }
            values.insert(values.end(), {sourceTranNo, sourceType, session.FYID, session.CompanyID});
            int changes = 0;
            if (db::Status s = database->TryExecute(
                    db::Sql(QStringLiteral("UPDATE Transactions SET %1 WHERE TranNo = ? AND TranType = ? "
                                           "AND FYID = ? AND CompanyID = ?")
                                .arg(set),
                            std::move(values)),
                    &changes);
                !s)
                return s;
            if (changes != 1)
                return db::Status::Fail(db::ErrorCode::RowChanged, QLatin1String(kRecordNotFoundText));
            return db::Status();
        },
        database);
    if (!status) {
        // Whatever the target had written is rolled back with the rest.
        if (result.save.saved()) {
            result.save.outcome = SaveOutcome::Failed;
            result.save.TranNo = 0;
        }
        if (!result.save.refusal)
            result.save.status = status;
    }
    return result;
}

} // namespace documents
