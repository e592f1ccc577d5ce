// P5-P7: BIP-8 procedure and B1.
#include "pages.h"

namespace biplab {

void ShowBip8Procedure() {}
void ShowParityGeneration() {}
void ShowB1Regenerators() {}

}  // namespace biplab
