/*
 * Resets the process-wide statics at both ends of a test's life.
 */
#include "support/WorldFixture.h"

#include "engine/Statics.h"

namespace tw::test {

CleanProcess::CleanProcess() { engine::Statics::ResetProcess(); }
CleanProcess::~CleanProcess() { engine::Statics::ResetProcess(); }

}  // namespace tw::test
