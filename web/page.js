// The page's behaviour: the window's two buttons and its count, the way back, files taken as
// their bytes, and the panel of quillet-cli's options, kept in the address. The conversion
// itself is the core's (Binding.cpp), so the page writes the CLI's bytes.
'use strict';

const $ = (id) => document.getElementById(id);

// The two boxes (editor.js): the source, which Ctrl+Enter converts, and the result, highlighted
// as C++. Each box's editable element is $('source') and $('result'), whose value is its text.
const sourceBox = QuilletBoxes.makeBox($('source-box'), 'source', 'source-label', {
  describedBy: 'source-hint',
  onRun: () => press('plain'),
  onRefused: () => refusedEdit(),
});
const resultBox = QuilletBoxes.makeBox($('result-box'), 'result', 'result-label',
                                       {cpp: true, readOnly: true});

// The compiled core, in a worker made from the page's own copy of its script, so that the page
// answers while a large text converts; every action waits for it. It gives convert and decode,
// of a source() and the words, each a promise of the core's {status, code, message} and the
// source's size in bytes. A call the core failed
// is refused with an error whose `tooLarge` says whether it ran out of memory; the worker is then
// started afresh, so that the next call finds the core whole and its memory given back.
function startCore() {
  const script = new Blob([$('core').textContent, '\n', $('core-worker').textContent],
                          {type: 'text/javascript'});
  const worker = new Worker(URL.createObjectURL(script));
  const waiting = new Map();
  let nextId = 0;
  let ready = false;
  const restart = () => {
    worker.terminate();
    quilletCore = startCore();
  };
  return new Promise((resolve, reject) => {
    const call = (kind, given, words) => new Promise((done, failed) => {
      const id = nextId++;
      waiting.set(id, {done, failed});
      worker.postMessage({id, kind, source: given, words});
    });
    worker.onmessage = (event) => {
      const answer = event.data;
      if ('ready' in answer) {
        if (!answer.ready) {
          reject(new Error(answer.error));
          return;
        }
        ready = true;
        decoderLabels = {...answer.decoderLabels, 0: 'utf-8'};
        resolve({
          convert: (given, words) => call('convert', given, words),
          decode: (given, words) => call('decode', given, words),
        });
        return;
      }
      const {done, failed} = waiting.get(answer.id);
      waiting.delete(answer.id);
      if (answer.error !== undefined) {
        restart();
        failed(Object.assign(new Error(answer.error), {tooLarge: answer.tooLarge,
                                                        sourceSize: answer.sourceSize}));
      } else {
        done(answer);
      }
    };
    worker.onerror = (event) => {
      const error = new Error(event.message || 'the core stopped');
      reject(error);
      for (const {failed} of waiting.values()) failed(error);
      waiting.clear();
      if (ready) restart();
    };
  });
}
let quilletCore = startCore();

// The page's options by the names the address and quillet-cli give them, which are their
// controls' ids: the window's %->%%, the box's line breaks and the panel, whose controls are
// made from quillet-cli's own description of its options. A check box is a flag, a list a
// choice, and a field a number or a text (empty: none).
const kOptions = Array.from(document.querySelectorAll('[data-option]'), (element) => {
  const kind = element.type === 'checkbox' ? 'flag'
               : element.tagName === 'SELECT' ? 'choice'
                                              : element.type;
  return {name: element.dataset.option, kind};
});

// How the browser decodes a literal or a text of each code page for the boxes and the
// clipboard: with the decoders the core reads a file's characters with, which it names once it
// is ready (a file waits for it); a code page it has no decoder for (1361) is shown as UTF-8.
let decoderLabels = {0: 'utf-8'};

// The longest source the page takes, in bytes. The core holds the source and its literal,
// which with octal escapes and short pieces is up to about five times as long, in the 2 GiB
// that the browser gives the page's WebAssembly at most, and a string that grows is for a while
// in memory twice; past this, that may not fit, and the boxes and the clipboard would take
// minutes over what quillet-cli does in seconds.
const kLargestSource = 256 * 1024 * 1024;

// A result this long (in bytes) is shown and copied a frame apart.
const kLargeResult = 2 * 1024 * 1024;

const page = {
  file: null,    // {name, bytes} of the file taken in place of the box's text
  output: null,  // the result shown: its bytes and text, and what made it (showResult)
  busy: false,
  queued: null,  // the press made while busy, done once the one at work ends
  lastKind: 'plain',
};

function control(option) {
  return $(option.name);
}

function defaultValue(option) {
  const element = control(option);
  if (option.kind === 'flag') return false;
  if (option.kind === 'number' || option.kind === 'text') return '';
  return element.options[0].value;
}

function valueOf(option) {
  const element = control(option);
  return option.kind === 'flag' ? element.checked : element.value;
}

function setValue(option, value) {
  const element = control(option);
  if (option.kind === 'flag') {
    element.checked = value;
  } else {
    element.value = value;
  }
}

// Whether an address or a field gives a value the option can take.
function acceptable(option, value) {
  if (option.kind === 'number') return value === '' || /^[0-9]+$/.test(value);
  if (option.kind === 'choice') {
    return Array.from(control(option).options).some((choice) => choice.value === value);
  }
  return true;
}

// The fragment that stands for the options: "percent&max-piece=16380", defaults left out.
function fragmentOfOptions() {
  const parts = [];
  for (const option of kOptions) {
    const value = valueOf(option);
    if (value === defaultValue(option)) continue;
    parts.push(option.kind === 'flag' ? option.name
                                      : `${option.name}=${encodeURIComponent(value)}`);
  }
  return parts.join('&');
}

// A part of the address as text; null for one that no text is the escaped form of ("%E0").
function unescaped(part) {
  try {
    return decodeURIComponent(part);
  } catch {
    return null;
  }
}

// Sets every option from the address's fragment; what it does not name, or names with a value
// the option cannot take, gets its default. A flag is on when named, unless as "name=0".
function applyFragment(fragment) {
  const given = new Map();
  for (const part of fragment.replace(/^#/, '').split('&')) {
    if (part === '') continue;
    const at = part.indexOf('=');
    const name = unescaped(at < 0 ? part : part.slice(0, at));
    given.set(name, at < 0 ? '' : unescaped(part.slice(at + 1)));
  }
  for (const option of kOptions) {
    const value = given.get(option.name);
    if (option.kind === 'flag') {
      setValue(option, given.has(option.name) && value !== '0');
    } else if (value != null && acceptable(option, value)) {
      setValue(option, value);
    } else {
      setValue(option, defaultValue(option));
    }
  }
}

function keepOptionsInAddress() {
  const fragment = fragmentOfOptions();
  const base = location.href.replace(/#.*$/, '');
  history.replaceState(null, '', fragment === '' ? base : `${base}#${fragment}`);
}

// The code page that applies: a file's, whose characters a prefix reads in it (as UTF-8 with
// 0); a typed text is UTF-8.
function codePage() {
  if (page.file === null) return 0;
  return Number($('codepage').value);
}

// The code page of what the button `kind` gives: a Unicode literal is UTF-8 (or ASCII).
function resultCodePage(kind) {
  return kind !== 'decode' && $('prefix').value !== '' ? 0 : codePage();
}

// The quillet-cli words, after the program's name and before the file's, that give the same
// bytes as the button `kind` does now. The core reads them as the CLI does, so they are both
// what the page converts with and what it shows as the same command.
function commandWords(kind) {
  const words = [];
  if (kind === 'decode') {
    words.push('--decode');
  } else {
    if ($('percent').checked) words.push('--percent');
    if (kind === 'html') words.push('--html');
    for (const option of kOptions) {
      if (['percent', 'box-breaks', 'codepage'].includes(option.name)) continue;
      const value = option.kind === 'number' ? valueOf(option).trim() : valueOf(option);
      if (value === defaultValue(option)) continue;
      words.push(option.kind === 'flag' ? `--${option.name}` : `--${option.name}=${value}`);
    }
  }
  if (codePage() !== 0) words.push(`--codepage=${codePage()}`);
  return words;
}

// The quillet-cli command that gives the same bytes as the button `kind` does now, of the file
// named `fileName` (that of the file taken, if any; none: standard input), as a POSIX shell runs
// it: a file named like an option comes after "--", and one named "-", which the CLI reads as
// standard input even there, as "./-".
function commandLine(kind, fileName = page.file?.name) {
  const words = ['quillet-cli', ...commandWords(kind).map(shellWord)];
  if (fileName === '-') {
    words.push('./-');
  } else if (fileName !== undefined) {
    if (fileName.startsWith('-')) words.push('--');
    words.push(shellWord(fileName));
  }
  return words.join(' ');
}

// A word as the shell takes it: in single quotes unless it holds nothing the shell reads.
function shellWord(word) {
  return /^[A-Za-z0-9._\/=+:,@%-]+$/.test(word) ? word : `'${word.replace(/'/g, `'\\''`)}'`;
}

// What the command stands for beside the bytes it is given: the box's text goes with its line
// breaks made CR LF or LF as set, whatever was typed or pasted, since the box keeps them as LF.
function breaksNote() {
  if (page.file !== null) return `The file's bytes are given as they are.`;
  const breaks = $('box-breaks').value === 'crlf' ? 'CR LF' : 'LF';
  return `The box's text is given as UTF-8, every line break in it as ${breaks}: a lone CR or ` +
         `LF typed or pasted is ${breaks} too.`;
}

// How the file goes to the core: its bytes, or with a prefix its characters, in the code page
// chosen or as UTF-8.
function fileNote() {
  const size = `${page.file.name}: ${page.file.bytes.length} bytes`;
  if ($('prefix').value === '') return `${size}, converted as they are.`;
  return codePage() === 0 ? `${size}, read as UTF-8.` : `${size}, read in code page ${codePage()}.`;
}

function showOptions() {
  if (page.file !== null) $('file-name').textContent = fileNote();
  $('command').textContent = commandLine(page.lastKind);
  $('breaks-note').textContent = breaksNote();
}

// What the core converts: a file's bytes as they are, or the box's text, which the worker makes
// UTF-8 with its line breaks as the panel says (the box itself holds LF).
function source() {
  if (page.file !== null) return {bytes: page.file.bytes};
  return {text: sourceBox.text, lineBreak: $('box-breaks').value === 'crlf' ? '\r\n' : '\n'};
}

// Bytes as text for a box and the clipboard, and whether that text stands for them exactly:
// bytes that do not decode, or past ASCII in a code page the browser cannot decode, do not. A
// byte order mark at the start is text like any other, kept as U+FEFF.
function shownText(bytes, cp) {
  const label = decoderLabels[cp] ?? 'utf-8';
  try {
    const text = new TextDecoder(label, {fatal: true, ignoreBOM: true}).decode(bytes);
    return {text, exact: label === decoderLabels[cp] || bytes.every((byte) => byte < 0x80)};
  } catch {
    return {text: new TextDecoder(label, {ignoreBOM: true}).decode(bytes), exact: false};
  }
}

// Copies `text`; '' when the clipboard took it, else why not.
async function copy(text) {
  if (!navigator.clipboard || !navigator.clipboard.writeText) {
    return 'this browser gives the page no clipboard';
  }
  try {
    await navigator.clipboard.writeText(text);
    return '';
  } catch (error) {
    return `the browser refused the clipboard (${error.name})`;
  }
}

function showMessage(text) {
  const message = $('message');
  message.textContent = text;
  message.hidden = text === '';
}

// While busy, Clear and "Open a file…" say they are unavailable but keep the focus; the buttons
// that convert take a press, which waits (press), so each keeps its ring and takes the next Enter.
function setBusy(busy) {
  page.busy = busy;
  document.body.classList.toggle('busy', busy);
  $('result').setAttribute('aria-busy', String(busy));
  for (const id of ['clear', 'open-file']) {
    $(id).setAttribute('aria-disabled', String(busy));
  }
}

// The busy line, which a screen reader reads out at each change: what the page does, then what
// it did. The time so far beside it is not read out.
function showBusy(text) {
  $('busy').textContent = text;
  $('elapsed').textContent = '';
}

// Lets the browser show the busy state before the conversion holds the page.
function nextPaint() {
  return new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
}

// A header's name: the declared one, or from the file's ("notes.txt" gives "notes_txt.h").
function headerName() {
  const declared = $('declare').value;
  const base = declared !== '' ? declared
               : page.file === null ? 'literal'
                                    : page.file.name.replace(/[^A-Za-z0-9_]/g, '_');
  return `${/^[0-9]/.test(base) ? '_' : ''}${base}.h`;
}

// What the buttons do, as the line about a press waiting names it.
const kDoing = {plain: 'the conversion', html: 'the conversion for HTML', decode: 'the decoding'};

// A press of a button, read when it is made: what it converts and with which words, and what its
// result is named by (the command, the download's name, the code page its text is shown in).
function pressed(kind) {
  const given = source();
  return {
    kind, given,
    words: commandWords(kind),
    command: commandLine(kind),
    name: kind === 'decode' ? 'decoded.bin' : headerName(),
    cp: resultCodePage(kind),
    fileName: page.file === null ? null : page.file.name,
    size: given.bytes !== undefined ? given.bytes.length : null,
  };
}

// One press of a button: 'plain' and 'html' convert, 'decode' goes back. While the page is busy
// the press waits, the latest one alone, and is done once the page is free.
function press(kind) {
  page.lastKind = kind;
  showOptions();
  const job = pressed(kind);
  if (job.given.text !== undefined && job.given.text.length > kLargestSource) {
    showMessage(tooLarge(job, null));
    return;
  }
  if (page.busy) {
    page.queued = job;
    $('queued').textContent = `Then ${kDoing[kind]} just asked for, once this one ends.`;
    return;
  }
  run(job);
}

// The count, in the window's words: the literal's length in bytes, called characters there.
function countOf(kind, n, notCopied) {
  if (kind === 'decode') {
    return notCopied === '' ? `${n} bytes decoded, shown and copied!`
                            : `${n} bytes decoded and shown; not copied: ${notCopied}.`;
  }
  return notCopied === '' ? `${n} characters shown and copied!`
                          : `${n} characters shown; not copied: ${notCopied}.`;
}

function showCount(output) {
  $('total').value = output === null ? '0' : output.count;
  $('total-bytes').textContent =
      output === null || output.kind === 'decode' ? '' : `(${output.bytes.length} bytes)`;
}

async function run(job) {
  const {kind} = job;
  const started = performance.now();
  setBusy(true);
  showCount(null);
  showBusy(kind === 'decode' ? 'Decoding…' : 'Converting…');
  // A large text takes a while: the time so far says the page is at work.
  const ticker = setInterval(() => {
    $('elapsed').textContent = `${((performance.now() - started) / 1000).toFixed(1)} s`;
  }, 250);
  try {
    const core = await quilletCore;
    await nextPaint();
    const outcome = await (kind === 'decode' ? core.decode(job.given, job.words)
                                             : core.convert(job.given, job.words));
    clearInterval(ticker);
    if (outcome.status !== 0) {
      fail(job, outcome.status === 1 ? placed(job, outcome.message) : outcome.message);
      return;
    }
    // Decoding the result, showing it and copying it each take a while on a large text: a
    // frame between them keeps the page drawing. A smaller one goes out at once.
    const large = outcome.code.length > kLargeResult;
    const shown = shownText(outcome.code, job.cp);
    if (large) await nextPaint();
    const output = {bytes: outcome.code, text: shown.text, exact: shown.exact, kind,
                    name: job.name, command: job.command, message: outcome.message, count: ''};
    showResult(output);
    if (large) await nextPaint();
    output.count = countOf(kind, outcome.code.length, await copy(shown.text));
    showCount(output);
    const ms = Math.round(performance.now() - started);
    showBusy(`${kind === 'decode' ? 'Decoded' : 'Converted'} ${outcome.sourceSize} bytes in ` +
             `${ms} ms.`);
  } catch (error) {
    fail(job, error.tooLarge ? tooLarge(job, error.sourceSize ?? job.size)
                             : `The core stopped (${error.message}); it was started afresh, ` +
                                   'so the page goes on.');
  } finally {
    clearInterval(ticker);
    setBusy(false);
    const next = page.queued;
    page.queued = null;
    $('queued').textContent = '';
    if (next !== null) run(next);
  }
}

// "300 MiB (314,572,800 bytes)"; a typed text whose bytes were never counted, in characters.
function sizeWords(size, job) {
  if (size === null) return `${job.given.text.length.toLocaleString('en')} characters`;
  const units = [[2 ** 30, 'GiB'], [2 ** 20, 'MiB'], [2 ** 10, 'KiB']];
  const [unit, name] = units.find(([unit]) => size >= unit) ?? [1, 'bytes'];
  const bytes = `${size.toLocaleString('en')} bytes`;
  return unit === 1 ? bytes : `${(size / unit).toFixed(1)} ${name} (${bytes})`;
}

// A source the core cannot hold with its result, or would not: quillet-cli has no such bound.
function tooLarge(job, size) {
  const what = job.fileName ?? 'The text';
  const made = job.kind === 'decode' ? 'its bytes' : 'its literal';
  const does = job.kind === 'decode' ? 'decodes' : 'converts';
  const input = job.fileName === null ? ', the text on its standard input' : '';
  return `${what}, ${sizeWords(size, job)}, is too large for the memory the browser gives this ` +
         `page, which holds it and ${made} together. quillet-cli ${does} it: ` +
         `${job.command}${input}`;
}

// A message about the text names it as quillet-cli names its input: the file's name, or the
// box's; the decoder's starts with the line and column.
function placed(job, message) {
  const place = job.fileName ?? 'Source';
  return job.kind === 'decode' ? `${place}:${message}` : `${place}: ${message}`;
}

// The result shown, with the command that made it, held for the download and the Copy button.
function showResult(output) {
  page.output = output;
  resultBox.text = output.text;
  const download = $('download');
  download.disabled = false;
  download.textContent = output.kind === 'decode' ? 'Download the bytes' : 'Download as a header';
  $('copy').disabled = false;
  $('copy-state').textContent = '';
  $('result-made').hidden = false;
  $('result-made-words').textContent = 'Made with';
  $('result-command').textContent = output.command;
  showMessage(output.message);
  $('inexact').hidden = output.exact;
}

// Nothing converted or decoded: the message says why, as quillet-cli's would, and the result
// before, if any, stays, said to be the earlier one.
function fail(job, message) {
  showMessage(message);
  showBusy(job.kind === 'decode' ? 'Nothing decoded.' : 'Nothing converted.');
  showCount(page.output);
  if (page.output !== null) {
    $('result-made-words').textContent = 'Not replaced; still the result made with';
  }
}

function download() {
  if (page.output === null) return;
  const url = URL.createObjectURL(new Blob([page.output.bytes], {type: 'application/octet-stream'}));
  const link = document.createElement('a');
  link.href = url;
  link.download = page.output.name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

// The Copy button: the result shown to the clipboard again, as the count first put it there.
async function copyAgain() {
  if (page.output === null) return;
  $('copy-state').textContent = '';
  const notCopied = await copy(page.output.text);
  $('copy-state').textContent = notCopied === '' ? 'Copied.' : `Not copied: ${notCopied}.`;
}

// The box shows a loaded file as it is and takes no edit; one tried says so, and how to type.
function refusedEdit() {
  if (page.file === null) return;
  $('file-lock').textContent = `Not changed: the box shows ${page.file.name} as it is. To type ` +
                               'a text, press “Type a text instead”.';
}

function showFile() {
  const bar = $('file-bar');
  bar.hidden = page.file === null;
  $('source-hint').hidden = page.file !== null;
  $('source-box').classList.toggle('shows-file', page.file !== null);
  sourceBox.readOnly = page.file !== null;
  if (page.file !== null) {
    sourceBox.text = shownText(page.file.bytes, Number($('codepage').value)).text;
    $('file-lock').textContent = 'The box shows the file as it is and takes no edit.';
  }
  showOptions();
}

async function takeFile(file) {
  if (file.size > kLargestSource) {
    showMessage(tooLarge({kind: page.lastKind, fileName: file.name,
                          command: commandLine(page.lastKind, file.name)}, file.size));
    return;
  }
  const bytes = new Uint8Array(await file.arrayBuffer());
  // The core names the decoders the text is shown with; one that failed says so on converting.
  await quilletCore.then(() => {}, () => {});
  page.file = {name: file.name, bytes};
  showFile();
}

function typeInstead() {
  page.file = null;
  sourceBox.text = '';
  showFile();
  sourceBox.focus();
}

// The window's Clear: the box emptied as an edit of its own, so that undo brings the text back.
function clearSource() {
  if (page.busy) return;
  if (page.file !== null) {
    typeInstead();
    return;
  }
  sourceBox.text = '';
  sourceBox.focus();
}

function wire() {
  $('convert-plain').addEventListener('click', () => press('plain'));
  $('convert-html').addEventListener('click', () => press('html'));
  $('decode').addEventListener('click', () => press('decode'));
  $('download').addEventListener('click', download);
  $('copy').addEventListener('click', copyAgain);
  $('clear').addEventListener('click', clearSource);
  $('type-instead').addEventListener('click', typeInstead);
  $('open-file').addEventListener('click', () => {
    if (!page.busy) $('file').click();
  });
  $('file').addEventListener('change', async (event) => {
    const input = event.target;
    if (input.files.length !== 0) await takeFile(input.files[0]);
    input.value = '';
  });
  const area = document.querySelector('.source');
  area.addEventListener('dragover', (event) => {
    event.preventDefault();
    area.classList.add('dropping');
  });
  area.addEventListener('dragleave', () => area.classList.remove('dropping'));
  area.addEventListener('drop', async (event) => {
    event.preventDefault();
    area.classList.remove('dropping');
    if (event.dataTransfer.files.length !== 0) await takeFile(event.dataTransfer.files[0]);
  });
  // A file dropped anywhere but the source box would make the browser leave the page for it,
  // and the texts and the result shown here would be lost.
  for (const type of ['dragover', 'drop']) {
    window.addEventListener(type, (event) => {
      if (event.defaultPrevented || !event.dataTransfer?.types.includes('Files')) return;
      event.preventDefault();
      event.dataTransfer.dropEffect = 'none';
    });
  }
  for (const option of kOptions) {
    const typed = option.kind === 'number' || option.kind === 'text';
    control(option).addEventListener(typed ? 'input' : 'change', () => {
      keepOptionsInAddress();
      if (option.name === 'codepage' && page.file !== null) showFile();
      showOptions();
    });
  }
  $('panel').addEventListener('submit', (event) => event.preventDefault());
  window.addEventListener('hashchange', () => {
    applyFragment(location.hash);
    showFile();
  });
}

applyFragment(location.hash);
wire();
showFile();
