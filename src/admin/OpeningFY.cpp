#include "admin/OpeningFY.h"

#include "admin/OpeningBalancesAcc.h"

#include "stock/OpeningBalancesInv.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"
#include "documents/DocumentSteps.h"

#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"

namespace admin {

namespace {

// What the worker hands back: the import's outcome (a failure is an outcome, not an error).
struct ImportRun {
    documents::SaveResult result;
};

} // namespace

// ---- The frame ------------------------------------------------------------------------------------

OpeningFYFrame::OpeningFYFrame(const char* objectName, const char* note, const char* question, Import import,
                               QWidget* parent)
    : ModalWindow(parent), question_(question), import_(std::move(import)), run_(this)
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(QString::fromLatin1(kYearImportCaption));
    Label1.setCaption(QString::fromLatin1(note));
    Label1.setWordWrap(true);
    Label2.setFontBold(true);
    FinYearList.setMinimumWidth(forms::px(2400));
    forms::place(*this, forms::vbox({NAMED(Label2), forms::hbox({NAMED(FinYearList), forms::stretch()}), NAMED(Label1),
                                     forms::stretch(), forms::hbox({forms::stretch(), NAMED(ImportBttn)})},
                                    forms::kStyleSpacing));
    setClientSizeTwips(6000, 2250);
    forms::ConnectHandlers(this);
}

OpeningFYFrame::~OpeningFYFrame()
{
    FinYearList.setRowSource(nullptr);
}

void OpeningFYFrame::Form_Load()
{
    caller_ = findCaller();
    (void)YearRst.TryOpen(ImportYearsSql(), ::Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly);
    FinYearList.setRowSource(YearRst);
    FinYearList.setListField(QStringLiteral("Abbreviation"));
    FinYearList.setBoundColumn(QStringLiteral("FYID"));
}

void OpeningFYFrame::Form_QueryUnload(bool& cancel, int /*unloadMode*/)
{
    // The calling window waits for the import's end: this window stays until it has come.
    if (run_.pending())
        cancel = true;
}

void OpeningFYFrame::Form_Unload(bool& /*cancel*/)
{
    FinYearList.setRowSource(nullptr);
    YearRst.Close();
}

void OpeningFYFrame::setCallerLocked(bool locked)
{
    ImportBttn.setEnabled(!locked);
    FinYearList.setEnabled(!locked);
    if (!caller_.window)
        return;
    for (forms::CommandButton* b : caller_.buttons)
        b->setEnabled(!locked);
    if (locked)
        caller_.grid->setDataSource(nullptr);
}

void OpeningFYFrame::releaseCaller(bool reread)
{
    if (caller_.window) {
        if (reread)
            (void)caller_.lines->tryRefresh();
        caller_.grid->setDataSource(*caller_.lines);
        if (reread)
            caller_.totalValue();
    }
    setCallerLocked(false);
}

void OpeningFYFrame::ImportBttn_Click()
{
    if (run_.pending())
        return;
    if (const std::optional<documents::Refusal> refusal =
            CheckImportYear(FinYearList.matchedWithList(), FinYearList.boundValue(), ::Parent->FYID)) {
        forms::MsgBox(refusal->text, forms::vbInformation, refusal->title);
        return;
    }
    if (forms::MsgBox(QString::fromLatin1(question_), forms::vbYesNo, QString::fromLatin1(kImportConfirmationTitle))
        != forms::vbYes)
        return;

    const int source = static_cast<int>(FinYearList.boundValue().toLongLong());
    const std::int32_t tranNo = caller_.window ? caller_.tranNo() : 0;
    const documents::DocumentSession session = documents::DocumentSessionOf(*::Parent);
    setCallerLocked(true);
    const Import import = import_;
    (void)run_.start<ImportRun>(
        [import, source, tranNo, session](forms::WorkerTask& task, ImportRun& out) {
            out.result = import(source, tranNo, session, task.connection().database());
            return db::Status();
        },
        [this](ImportRun& out) {
            const documents::SaveResult& r = out.result;
            releaseCaller(r.saved());
            if (r.saved()) {
                unload();
                return;
            }
            if (r.outcome == documents::SaveOutcome::Refused && r.refusal)
                forms::MsgBox(r.refusal->text, forms::vbInformation, r.refusal->title);
            else
                forms::MsgBox(ImportFailureText(r.status), forms::vbInformation, QString::fromLatin1(kImportFailedTitle));
        });
}

// ---- Accounts -------------------------------------------------------------------------------------

OpeningFYAcc::OpeningFYAcc(QWidget* parent)
    : OpeningFYFrame("OpeningFYAcc", kAccountImportNote, kAccountImportQuestion,
                     [](int source, std::int32_t tranNo, const documents::DocumentSession& session,
                        const std::shared_ptr<db::Database>& database) {
                         return ImportAccountBalances(source, tranNo, session, database);
                     },
                     parent)
{
}

void OpeningFYAcc::Form_Load()
{
    OpeningFYFrame::Form_Load();
    // The profit's account, kept in the chart from now on whether or not anything is imported.
    (void)EnsureProfitAndLossAccount(::Parent->Krovconn.database());
}

OpeningFYFrame::Caller OpeningFYAcc::findCaller()
{
    OpeningBalancesAcc* w = forms::loadedChild<OpeningBalancesAcc>();
    if (!w)
        return {};
    return Caller{.window = w,
                  .tranNo = [w] { return w->openingTranNo(); },
                  .buttons = {&w->CA, &w->SaveBttn, &w->CancelBttn, &w->PrintBill, &w->ImportBal},
                  .grid = &w->Grid,
                  .lines = &w->SubTran,
                  .totalValue = [w] { w->TotalValue(); }};
}

// ---- Stock ----------------------------------------------------------------------------------------

OpeningFYInv::OpeningFYInv(QWidget* parent)
    : OpeningFYFrame("OpeningFYInv", kStockImportNote, kStockImportQuestion,
                     [](int source, std::int32_t tranNo, const documents::DocumentSession& session,
                        const std::shared_ptr<db::Database>& database) {
                         return ImportOpeningStock(source, tranNo, session, database);
                     },
                     parent)
{
}

OpeningFYFrame::Caller OpeningFYInv::findCaller()
{
    stock::OpeningBalancesInv* w = forms::loadedChild<stock::OpeningBalancesInv>();
    if (!w)
        return {};
    return Caller{.window = w,
                  .tranNo = [w] { return static_cast<std::int32_t>(w->TranNo.text().toInt()); },
                  .buttons = {&w->CI, &w->SaveBttn, &w->CancelBttn, &w->PrintBill, &w->ImportBttn, &w->ImportBal},
                  .grid = &w->Grid,
                  .lines = &w->SubTran,
                  .totalValue = [w] { w->TotalValue(); }};
}

void registerYearImportWindows()
{
    app::RegisterModal<OpeningFYAcc>(QStringLiteral("OpeningFYAcc"));
    app::RegisterModal<OpeningFYInv>(QStringLiteral("OpeningFYInv"));
}

} // namespace admin
