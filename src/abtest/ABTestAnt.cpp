#include "abtest/ABTestAnt.h"
#include "engine/Statics.h"

ABTestAnt* ABTestAnt::Instance() {
    static engine::Static<ABTestAnt> instance(engine::StaticScope::Process, "ABTestAnt");
    return &*instance;
}
