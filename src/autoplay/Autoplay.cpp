#include "autoplay/Autoplay.h"

#include "engine/Static.h"

namespace autoplay {

// The request is the command line's (the whole run); the tally starts again with every world.
Request& Requested() {
    static engine::Static<Request> request(engine::StaticScope::Process, "AutoplayRequest");
    return *request;
}

Tally& Counted() {
    static engine::Static<Tally> tally(engine::StaticScope::World, "AutoplayTally");
    return *tally;
}

}  // namespace autoplay
