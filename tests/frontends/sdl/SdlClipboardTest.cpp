// The window's clipboard: a layout code copied out of the game pastes back in.
#include "sdl/SdlClipboard.h"

#include <gtest/gtest.h>

#include <SDL.h>

namespace bw::sdl {
namespace {

TEST(SdlClipboardTest, WhatIsCopiedIsWhatPastes) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SdlClipboard clipboard;
  const std::string code = "BW1-14x9-a126-0123abcd";
  ASSERT_TRUE(clipboard.SetText(code));
  EXPECT_EQ(clipboard.GetText(), code);
  ASSERT_TRUE(clipboard.SetText("Реактор"));  // UTF-8 both ways
  EXPECT_EQ(clipboard.GetText(), "Реактор");
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace bw::sdl
