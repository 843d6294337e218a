// Script names for toolbar buttons: "toolbar:ID" and "toolbar:ID:arrow".
#pragma once

namespace pl::script {

// "toolbar:ID" is the centre of the button with command ID in the first visible toolbar on the
// screen; "toolbar:ID:arrow" the centre of its drop-down arrow section.
void RegisterToolbarTargets();

} // namespace pl::script
