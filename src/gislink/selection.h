#pragma once
// Routines that work on the GIS's selection through a list of its own, and the two area
// commands called by name.

namespace gislink {

void GisCopySelection();           // through "*copy_selection"
void GisDeleteSelection();         // through "*delete_selection"
void GisConvertSelectionToArea();  // through "*convert_to_area"
void GisGroupSelection();          // through "*group_selection"
void GisForceArea();               // "AComForceArea"
void GisReverseArea();             // "AComReverseArea"

}  // namespace gislink
