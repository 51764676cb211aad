/*
 * Runs the truck through a cycle of Ready, GoToFactory, Loading, GoAway and Ready again.
 * GoToFactory and GoAway each start a drive animation and a routine that waits for its length
 * before setting the next state; calls made in the wrong state are ignored. On arrival the routine
 * asks the factory to load, and each AddBox then raises the counter.
 */
#include "factory/Auto.h"

#include <cmath>
#include <string>

#include "factory/Factory.h"
#include "factory/FactoryServices.h"

void Auto::Awake() {
    _state = StateAuto::Ready;
    _maxBoxes = factory::GameBalance().GetCapacityOfTruck();
    updateCounter();
}

void Auto::GoToFactory() {
    if (_state != StateAuto::Ready) return;
    _state = StateAuto::GoToFactory;
    _maxBoxes = factory::GameBalance().GetCapacityOfTruck();
    _curNumBoxes = 0;
    updateCounter();
    StopRoutine("toDrive");
    StartRoutine("toDrive", toDrive(playDrive(true), StateAuto::Loading));
}

void Auto::GoAway() {
    if (_state != StateAuto::Loading) return;
    _state = StateAuto::GoAway;
    StopRoutine("toDrive");
    StartRoutine("toDrive", toDrive(playDrive(false), StateAuto::Ready));
}

// Plays the drive at the truck speed times the game speed taken now; answers how long it takes.
float Auto::playDrive(bool toFactory) {
    const float speed = factory::GameBalance().GetXSpeedOfTruck() * factory::GameSpeed();
    auto* drive = _auto->State(_autoToFactory->Name());
    drive->SetSpeed(toFactory ? speed : -speed);
    // A negative speed plays the clip backwards, so the drive away has to start from the clip's
    // end.
    drive->SetTime(toFactory ? 0 : drive->Length());
    _auto->Play(_autoToFactory->Name());
    // A 3 s clip at truck speed 1.5 and game speed 2 takes 3 / 3 = 1 s.
    return _autoToFactory->Length() / std::fabs(speed);
}

engine::Routine Auto::toDrive(float seconds, StateAuto atEnd) {
    co_await engine::WaitForSeconds(seconds);
    // Set before the factory is called, so that a GoAway made during that call already finds the
    // truck in Loading.
    _state = atEnd;
    if (atEnd == StateAuto::Loading) _factory->LoadBoxesInAuto(_maxBoxes);
}

void Auto::AddBox() {
    if (_curNumBoxes >= _maxBoxes) return;
    ++_curNumBoxes;
    updateCounter();
}

void Auto::OnTouch() {
    if (auto* touch = _autoTouch.get(); touch && _touchAuto) {
        touch->Stop();
        touch->Play(_touchAuto->Name());
    }
}

void Auto::updateCounter() {
    if (auto* text = _numBox.get()) text->SetText(std::to_string(_curNumBoxes) + "/" + std::to_string(_maxBoxes));
}
