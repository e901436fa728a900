#pragma once
// The wizard's work in progress that every interpreter input starts from, done by the wizard's
// own capture steps: the working overlay and two end points, each a point and a circle in
// "EndPoints", then segment 1 begun from the first with one traced leg in "RvrSgmntNo. 1". The
// seeds that hold the wizard's drawing go on from here.

namespace testing_support {
class WizardDrawing;
}

namespace sis_fuzz {

void DoStartingWork(testing_support::WizardDrawing& wizard);

}  // namespace sis_fuzz
