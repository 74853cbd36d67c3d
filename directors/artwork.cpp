// The pictures as JPEG bytes compiled into the program from directors/art at build time.
#include "directors/artwork.h"

#include <cstddef>
#include <stdexcept>

namespace directors::art {
// Defined by the sources that the build generates from the JPEG files.
extern const unsigned char picture1_jpg[];
extern const std::size_t picture1_jpg_size;
extern const unsigned char pic1_jpg[];
extern const std::size_t pic1_jpg_size;
extern const unsigned char pic2_jpg[];
extern const std::size_t pic2_jpg_size;
extern const unsigned char pic3_jpg[];
extern const std::size_t pic3_jpg_size;
extern const unsigned char pic4_jpg[];
extern const std::size_t pic4_jpg_size;
extern const unsigned char pic5_jpg[];
extern const std::size_t pic5_jpg_size;
}  // namespace directors::art

namespace directors::artwork {

surface::Image photograph() { return {art::picture1_jpg, art::picture1_jpg_size, 273, 301}; }

surface::Image strip(int number) {
    switch (number) {
    case 1: return {art::pic1_jpg, art::pic1_jpg_size, 153, 407};
    case 2: return {art::pic2_jpg, art::pic2_jpg_size, 154, 409};
    case 3: return {art::pic3_jpg, art::pic3_jpg_size, 195, 408};
    case 4: return {art::pic4_jpg, art::pic4_jpg_size, 173, 408};
    case 5: return {art::pic5_jpg, art::pic5_jpg_size, 172, 409};
    default: throw std::out_of_range("the poster has strips 1 to 5");
    }
}

}  // namespace directors::artwork
