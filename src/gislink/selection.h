#pragma once
// A routine that works on the GIS's selection through a list of its own, and an area command
// called by name.

namespace gislink {

class Link;

void GisGroupSelection(Link& link);  // through "*group_selection"
void GisForceArea(Link& link);       // "AComForceArea"

}  // namespace gislink
