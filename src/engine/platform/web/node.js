// The node build's pre-run script: the shell's environment reaches getenv (XDG_DATA_HOME, HOME),
// as it does for the desktop build.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  Object.assign(ENV, process.env);
});
