#include "abtest/ABTestAnt.h"

ABTestAnt* ABTestAnt::Instance() {
    static ABTestAnt instance;
    return &instance;
}
