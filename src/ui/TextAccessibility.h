#pragma once

namespace tandrel {

// Gives every Text that assistive technology sees (it has an Accessible) a face that reads as
// Qt's does, by role, name, description and visibility, but is never focusable: Qt 6.4 marks an
// item with a text role focusable whatever its Accessible says, so a screen reader would offer
// each label as a stop that Tab never reaches. Installing it again changes nothing.
void installTextAccessibility();

} // namespace tandrel
