#!/bin/sh
# The batch companion of the line printer: the till gives it the port field, a blank and the
# spool's path; DAL02.EXE beside it takes both as they are.
exec "$(dirname "$0")/DAL02.EXE" "$1"
