#pragma once
// The pages of a capture pass, in their fixed order: Next moves one step on, Back one step back.

namespace shell {

enum class WizardStep : int {
    Opening = 1,
    AreaNo,
    CoordinateSystem,
    Corners,
    EndPoints,
    Trace,
    Save,
    Ending,
};

constexpr WizardStep Following(WizardStep step) { return static_cast<WizardStep>(static_cast<int>(step) + 1); }
constexpr WizardStep Preceding(WizardStep step) { return static_cast<WizardStep>(static_cast<int>(step) - 1); }

}  // namespace shell
