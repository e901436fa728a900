#pragma once
// The boxes of an unfinished pass: the offer to take it back (its sheet, when it began, what it
// holds), the page it comes back on, and the journal's refusals.

#include "dataset/pass_journal.h"
#include "desktop/desktop.h"
#include "shell/wizard_step.h"

namespace shell {

inline const desktop::MessageBox kNoUnfinishedPassBox{QStringLiteral("中断した入力はありません．"),
                                                      QStringLiteral("入力の再開"), desktop::BoxIcon::Information};

// What the pass holds, as the offer counts it.
struct PassHoldings {
    int corners = 0;
    int endPoints = 0;
    int segments = 0;
    int points = 0;  // of the kept segments and of one being traced
};
PassHoldings HoldingsOf(const dataset::ReplayedPass& pass);

// Resume (the default), Discard, Later.
desktop::MessageBox UnfinishedPassBox(const dataset::ReplayedPass& pass);
desktop::MessageBox JournalRefusedBox(const QString& reason);

// The page the pass stood on; the opening page before its first turn.
WizardStep ResumedStep(const dataset::ReplayedPass& pass);
// Work the page was doing when the pass stopped, which it takes up again: corners converted before
// Next, a run of end point clicks not yet put into the list, or a segment being traced.
bool WorkUnderWay(const dataset::ReplayedPass& pass);

}  // namespace shell
