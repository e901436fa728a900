/*
 * Turns a page design into a fixed-size top-level dialog and wires its standard buttons to the
 * page flow. A page is constructed first and then loaded; Load reports the step, centres the
 * window and hands over to the derived page. Next and Back pass the stored step to the flow, so
 * the page itself need not know its neighbours.
 */
#include "shell/wizard_page.h"

#include "desktop/placement.h"
#include "desktop/widget_look.h"
#include "shell/frm_indicate.h"
#include "shell/page_flow.h"

#include <QEvent>
#include <QPushButton>

namespace shell {

WizardPage::WizardPage(PageContext& pageContext, const PageDesign& design)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      context(pageContext),
      step_(design.step),
      size_(design.size)
{
    setObjectName(QString::fromLatin1(design.name));
    setWindowTitle(design.caption);
    desktop::SetBackground(*this, design.background);
    desktop::SetFixedTwipsSize(*this, design.size);
}

void WizardPage::Load()
{
    context.flow.Strip().MarkReached(step_);
    desktop::PlaceCentred(*this, size_, context.desktop);
    // Last, so that a derived page starts its work already placed. The constructor could not make
    // this virtual call, as the derived part does not exist there yet.
    OnLoad();
}

QPushButton* WizardPage::AddButton(const char* name, const QString& caption, desktop::TwipsRect place)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    desktop::SetTwipsGeometry(*button, place);
    return button;
}

void WizardPage::MakeDefault(QPushButton& button) { button.setDefault(true); }

void WizardPage::AddBackButton(desktop::TwipsRect place)
{
    cmdBack = AddButton("cmdBack", kBackCaption, place);
    connect(cmdBack, &QPushButton::clicked, this, &WizardPage::cmdBack_Click);
}

void WizardPage::AddNextButton(const QString& caption, desktop::TwipsRect place, bool enabled)
{
    cmdNext = AddButton("cmdNext", caption, place);
    cmdNext->setEnabled(enabled);
    connect(cmdNext, &QPushButton::clicked, this, &WizardPage::cmdNext_Click);
}

void WizardPage::AddCancelButton(desktop::TwipsRect place)
{
    cmdCancel = AddButton("cmdCancel", kCancelCaption, place);
    connect(cmdCancel, &QPushButton::clicked, this, &WizardPage::cmdCancel_Click);
}

void WizardPage::GoNext() { context.flow.Next(step_); }

void WizardPage::cmdBack_Click() { context.flow.Back(step_); }

void WizardPage::cmdCancel_Click() { context.flow.Cancel(); }

bool WizardPage::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Activate();
    return QDialog::event(event);
}

void WizardPage::reject()
{
    // QDialog::reject is not called, so Esc alone does not close the page. It goes through the
    // Cancel button's click, which does nothing while that button is disabled.
    if (cmdCancel != nullptr)
        cmdCancel->click();
}

}  // namespace shell
