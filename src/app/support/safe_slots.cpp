/*
 * Passes the exception being handled to the logger's queue, from inside a catch block.
 */
#include "app/support/safe_slots.h"

#include "app/support/d.h"

namespace velk::Utils {

void EventExtension::ReportCurrentException() {
    D::threadException(*CurrentException());
}

}  // namespace velk::Utils
