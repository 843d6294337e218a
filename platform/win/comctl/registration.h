// The registration of each common-control class; pl::RegisterCommonControlClasses calls them.
#pragma once

namespace pl::comctl {

void RegisterToolbarClass();
void RegisterStatusBarClass();
void RegisterTooltipClass();
void RegisterTreeViewClass();
void RegisterListViewClass();

} // namespace pl::comctl
