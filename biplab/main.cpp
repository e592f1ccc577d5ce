/*
 * Runs the program and hands RunBiplab's result to Halt.
 */
#include <labscreen/crt.h>

#include "shell.h"

int main() { labscreen::Halt(biplab::RunBiplab()); }
