/*
 * Holds the one installed tap in Process scope: World::Reset leaves it installed,
 * Statics::ResetProcess puts back null.
 */
#include "engine/SessionTap.h"

#include "engine/Static.h"

namespace engine {
namespace {

SessionTap*& installed() {
    static Static<SessionTap*> tap(StaticScope::Process, "SessionTap", nullptr);
    return *tap;
}

}  // namespace

SessionTap* SessionTap::Installed() { return installed(); }
void SessionTap::Install(SessionTap* tap) { installed() = tap; }

}  // namespace engine
