#pragma once

namespace quillet::gallery {

// Without options: the gallery window. With --png DIR: a picture of each control and
// dialog written to DIR (offscreen when no display is set), exit status 0 on success.
int RunGallery(int argc, char** argv);

}  // namespace quillet::gallery
