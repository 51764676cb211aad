#pragma once
// Small PNG pictures made on the spot, the development server's stand-ins for real creatives: a
// gradient in colours drawn from the name, with stripes, so that each creative looks like itself.
#include <string>

namespace devserver {

// The PNG file's bytes; the same name always gives the same bytes.
std::string SamplePng(const std::string& name, int width, int height);

}  // namespace devserver
