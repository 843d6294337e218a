// Registers the script driver's word for moving control bars: "drag bar:ID to left|right|top|
// bottom" docks the bar there, "drag bar:ID to float X Y" floats it with the cursor let go at
// X Y; both drag the bar's gripper (a floating bar's caption) with mouse events, as a user
// would. The launcher calls it once.
#pragma once

namespace pl::script {

void RegisterDockTargets();

} // namespace pl::script
