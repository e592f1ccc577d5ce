#include <labscreen/crt.h>

#include "shell.h"

void LabWindowIdentity();  // generated: the window's title and icon

int main() {
  LabWindowIdentity();
  labscreen::Halt(practicelab::RunPracticelab());
}
