#include "app/HelpForm.h"

#include "app/Parent.h"

#include "platform/forms/FormLayout.h"

namespace app {

HelpForm::HelpForm(QWidget* parent)
    : forms::ModalWindow(parent),
      HelpIndex(QStringLiteral("HelpIndex"), db::adLockReadOnly, db::Sql("select * from helpindex where id=0"))
{
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(QStringLiteral("Troubleshooting"));
    setClientSizeTwips(8400, 6000);
    QFont heading = Label1.font();
    heading.setBold(true);
    Label1.setFont(heading);
    Label1.setWordWrap(true);
    RichTextBox1.setLocked(true);
    forms::place(*this, forms::vbox({NAMED(Label1), forms::stretch(NAMED(RichTextBox1))}, forms::kStyleSpacing));
    forms::nameChildren(*this, {NAMED(HelpIndex)});
    Label1.setDataSource(HelpIndex);
    Label1.setDataField(QStringLiteral("Heading"));
    RichTextBox1.setDataSource(HelpIndex);
    RichTextBox1.setDataField(QStringLiteral("Matter"));
}

HelpForm::~HelpForm()
{
    Label1.setDataSource(nullptr);
    RichTextBox1.setDataSource(nullptr);
}

void HelpForm::Form_Load()
{
    HelpIndex.setRecordSource(db::Sql("select * from helpindex where id=?", {::Parent->HelpID}));
    (void)HelpIndex.tryRefresh();
}

void HelpForm::Form_Unload(bool& /*cancel*/)
{
    HelpIndex.close();
}

} // namespace app
