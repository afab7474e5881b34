/*
 * Entry point for the end-to-end tests; RunWxTests's result becomes the process exit status.
 */
#include "support/WxTestApp.h"

int main(int argc, char** argv) { return orvex::test::RunWxTests(argc, argv); }
