#pragma once
// One look of the scene: panel and shadow colours, the pictures of the factory and the backgrounds, and
// whether clouds drift. Pictures are sprite names; an empty name leaves a target as it is.
#include <string>

#include "engine/Math.h"

struct Theme {
    std::string Name;
    engine::Color Panel;
    engine::Color PanelDark;
    engine::Color ShadowWindowSystem;
    engine::Color AntShadow;
    engine::Color ItemsOnPanels;
    std::string Factory;
    std::string FactoryBottom;
    std::string Background;
    std::string BackgroundBottomOfGame;
    std::string BackgroundFrameCounterForFactory;
    std::string Ground;
    bool UseClouds = true;
};
