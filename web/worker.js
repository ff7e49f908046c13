// The page's worker: the compiled core, run off the page's thread so that the page answers
// while a large text converts. It takes {id, kind, source, words}, the source a file's {bytes} or
// the box's {text, lineBreak}, which it makes UTF-8 with each LF as lineBreak, and answers with
// the same id, the core's {status, code, message} and the source's size, the code's bytes handed
// over, not copied; or with {id, error, tooLarge, sourceSize} when the core stopped, tooLarge
// when for want of memory. Its first message says the core is ready, and the browser's decoder of
// each code page it reads.
'use strict';

const core = QuilletModule();

core.then((module) => self.postMessage({ready: true, decoderLabels: module.decoderLabels()}),
          (error) => self.postMessage({ready: false, error: String(error)}));

self.onmessage = async (event) => {
  const {id, kind, source, words} = event.data;
  let bytes = null;
  try {
    bytes = source.bytes ?? new TextEncoder().encode(
        source.lineBreak === '\n' ? source.text : source.text.replace(/\n/g, source.lineBreak));
    const module = await core;
    const outcome = kind === 'decode' ? module.decode(bytes, words) : module.convert(bytes, words);
    self.postMessage({id, status: outcome.status, code: outcome.code, message: outcome.message,
                      sourceSize: bytes.length}, [outcome.code.buffer]);
  } catch (error) {
    // What the core throws is the C++ library's want of memory (a string longer than it can
    // hold among them); the browser's own is a RangeError. Anything else is the core stopping.
    const tooLarge = error instanceof WebAssembly.Exception || error instanceof RangeError;
    self.postMessage({id, error: error.message ?? String(error), tooLarge,
                      sourceSize: bytes?.length});
  }
};
