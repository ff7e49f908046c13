// The page's worker: the compiled core, run off the page's thread so that the page answers
// while a large text converts. It takes {id, kind, bytes, words} and answers with the same id
// and the core's {status, code, message}, the code's bytes handed over, not copied; or with
// {id, error} when the core stopped. Its first message says the core is ready and which ways
// through a text it has.
'use strict';

const core = QuilletModule();

core.then((module) => self.postMessage({ready: true, scanPaths: module.scanPaths()}),
          (error) => self.postMessage({ready: false, error: String(error)}));

self.onmessage = async (event) => {
  const {id, kind, bytes, words} = event.data;
  try {
    const module = await core;
    const outcome = kind === 'decode' ? module.decode(bytes, words) : module.convert(bytes, words);
    self.postMessage({id, status: outcome.status, code: outcome.code, message: outcome.message},
                     [outcome.code.buffer]);
  } catch (error) {
    // The core stops its WebAssembly when it fails, running out of memory among others.
    self.postMessage({id, error: error.message ?? String(error)});
  }
};
