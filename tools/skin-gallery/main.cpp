#include "GalleryShots.h"

int main(int argc, char** argv) { return quillet::gallery::RunGallery(argc, argv); }
