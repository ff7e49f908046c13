#!/usr/bin/env python3
"""The page in headless Chromium, driven by selenium, held to the native quillet-cli.

Usage: page_test.py PAGE QUILLET_CLI

The page's result (downloaded, so compared as bytes) must be the CLI's for generated texts and a
table of option sets, its refusals the CLI's; then the count and the clipboard, the address
across a reload, the keyboard, the way back, the colour schemes, a narrow window and the labels;
then that the boxes hold what is converted (no paste, drop or key changes the result or a file
shown), the result reached, scrolled and copied, the command shown run by a shell, a press while
busy, the errors too large a text and a refusal give, and the layout at three widths. At the end
it prints the time from the click to the count for 1 MiB and 10 MiB of source, a 10 MiB paste's
longest stretch without a frame, the ways through a text that the page's core took, and saves a
screenshot beside the page.
"""

import base64
import glob
import os
import shlex
import subprocess
import sys
import tempfile
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

PAGE = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else ''
CLI = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else ''
URL = 'file://' + PAGE
# axe-core, from the npm registry at the version of package-lock.json (scripts/install-deps).
AXE = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'node_modules', 'axe-core',
                   'axe.min.js')


# ---- The texts -------------------------------------------------------------------------------

def ascii_text():
    """Every printable ASCII character in lines of every length up to 40, and the characters
    that the conversion spells: quotes, backslashes, percent signs, question marks, tabs, &<>."""
    printable = ''.join(chr(c) for c in range(0x20, 0x7F))
    lines = [printable[i % 95:] + printable[:i % 95] for i in range(0, 95 * 3, 7)]
    lines += [printable[:n] for n in range(41)]
    lines += ['say "hi" at 100% in C:\\dir', '??=??/??\'', '\tA & <b> "&amp;"', '\\', '"', '']
    return '\n'.join(lines)


def utf8_text():
    """Characters of one to four bytes in UTF-8, the first and last of each length among them,
    alone and mixed on lines of every length up to 24 characters."""
    edges = ['\x00', '\x7f', '\x80', '\u07ff', '\u0800', '\ud7ff', '\ue000', '\uffff',
             '\U00010000', '\U0010ffff']
    sample = 'aé€😀' + ''.join(c for c in edges if c != '\x00') + 'ü中𝄞"\\%?'
    lines = [''.join(sample[(k + i) % len(sample)] for i in range(n)) for k, n in
             enumerate(range(25))]
    return ''.join(edges) + '\n' + '\n'.join(lines)


def every_byte():
    """Every byte value twice, in order and reversed, then the line breaks in every form and
    a lead-byte-looking byte at the end."""
    forward = bytes(range(256))
    return forward + forward[::-1] + b'a\r\nb\nc\rd\r\r\n\n' + b'\x81'


def shift_jis_bytes():
    """Japanese text in code page 932 whose second bytes include the backslash (0x5C) and the
    characters around it, with quotes, CR LF lines and a lone LF."""
    text = ('表示ソフト、能力と十分な予算。"引用" C:\\dir\\表\r\n'
            'ポイント %d%%\r\nカタカナ ｶﾀｶﾅ 漢字\n末尾の表')
    return text.encode('cp932')


def big5_bytes():
    """Traditional Chinese in code page 950 with backslash trail bytes (許, 功)."""
    return '許功蓋\\"成功"\r\n許可'.encode('cp950')


def source_text(size):
    """C++-like source of `size` bytes or a little more, for the timings."""
    line = '    printf("%s: %d\\n", name, value); // a "quoted" C:\\path & <tag>\n'
    return line * (size // len(line) + 1)


def box_bytes(text, line_break=b'\r\n'):
    """The bytes of a text typed into the box, with its line breaks as the page writes them."""
    return text.encode('utf-8').replace(b'\n', line_break)


# The texts: how the page takes each (typed into the box or given as a file) and the code page
# of a file. A typed text goes to the CLI as UTF-8 with the box's line breaks.
TEXTS = [
    {'name': 'ASCII', 'typed': ascii_text()},
    {'name': 'ASCII, LF from the box', 'typed': ascii_text(), 'fragment': ['box-breaks=lf'],
     'line_break': b'\n'},
    {'name': 'UTF-8 of every length', 'typed': utf8_text()},
    {'name': 'every byte value, chosen', 'file': every_byte(), 'file_name': 'bytes.bin'},
    {'name': 'every byte value, dropped', 'file': every_byte(), 'file_name': 'dropped.bin',
     'dropped': True},
    {'name': 'Shift-JIS in code page 932', 'file': shift_jis_bytes(), 'file_name': 'sjis.txt',
     'codepage': 932},
    {'name': 'Big5 in code page 950', 'file': big5_bytes(), 'file_name': 'big5.txt',
     'codepage': 950},
    {'name': 'long source', 'typed': source_text(70 * 1024)},
]

# The option sets, as quillet-cli's arguments. The page takes the same names in its address
# (--html is its second button instead); every set runs on every text.
OPTION_SETS = [
    [],
    ['--percent'],
    ['--html'],
    ['--html', '--percent'],
    ['--line-breaks=any'],
    ['--escape-controls'],
    ['--line-breaks=any', '--escape-controls'],
    ['--max-piece=16'],
    ['--max-piece=9', '--ascii'],
    ['--trigraph-safe'],
    ['--ascii'],
    ['--percent', '--html', '--line-breaks=any', '--escape-controls', '--max-piece=12',
     '--trigraph-safe', '--ascii'],
    ['--raw'],
    ['--raw', '--percent', '--html', '--max-piece=12'],
    ['--raw', '--ascii'],
    ['--prefix=u8'],
    ['--prefix=u8', '--ascii'],
    ['--prefix=u', '--max-piece=20'],
    ['--prefix=U', '--line-breaks=any'],
    ['--prefix=L', '--escape-controls'],
    ['--raw', '--prefix=u'],
    ['--declare=kText'],
    ['--declare=kText', '--view'],
    ['--declare=kText', '--prefix=u', '--view'],
    ['--declare=kText', '--raw', '--percent'],
    ['--target=msvc'],
    ['--target=msvc2019'],
    ['--target=portable', '--declare=kText'],
    ['--target=msvc2019', '--declare=kText', '--prefix=U'],
    ['--target=portable', '--declare=kText', '--prefix=L'],
    # Refused by the CLI itself: too small a piece, a name that is no identifier, a view of
    # nothing declared. The page must refuse them too.
    ['--max-piece=0'],
    ['--max-piece=3'],
    ['--max-piece=7', '--ascii', '--escape-controls'],
    ['--raw', '--max-piece=2'],
    ['--declare=int'],
    ['--declare=9lives'],
    ['--view'],
]

# The forms whose decoding gives the text back: no percent doubling, no entities, and no raw
# piece, whose line breaks a compiler reads as LF.
ROUND_TRIPS = [
    [],
    ['--line-breaks=any', '--escape-controls', '--max-piece=10'],
    ['--ascii', '--trigraph-safe'],
    ['--prefix=u8', '--ascii'],
    ['--declare=kText', '--view'],
]


def fragment_of(arguments):
    """The page's address fragment for CLI arguments: the same names without the dashes."""
    return [a[2:] for a in arguments if a != '--html']


def run_cli(arguments, data, cwd, file_name=None):
    """quillet-cli's exit status, standard output and standard error for `data` given on standard
    input, or as the file `file_name` in `cwd`."""
    if file_name is not None:
        with open(os.path.join(cwd, file_name), 'wb') as f:
            f.write(data)
        done = subprocess.run([CLI, *arguments, file_name], cwd=cwd, capture_output=True)
    else:
        done = subprocess.run([CLI, *arguments], input=data, cwd=cwd, capture_output=True)
    return done.returncode, done.stdout, done.stderr.decode('utf-8', 'replace')


def cli_message(stderr):
    """The CLI's message as the page gives it: its first line, without the program's name."""
    first = stderr.splitlines()[0] if stderr else ''
    return first[len('quillet-cli: '):] if first.startswith('quillet-cli: ') else first


# ---- The browser -----------------------------------------------------------------------------

class Browser:
    """One headless Chromium with the page, downloads into a folder of its own."""

    def __init__(self, folder):
        options = Options()
        options.binary_location = '/usr/bin/chromium'
        for argument in ['--headless=new', '--no-sandbox', '--window-size=1280,1000']:
            options.add_argument(argument)
        self.driver = webdriver.Chrome(options=options, service=Service('/usr/bin/chromedriver'))
        self.downloads = os.path.join(folder, 'downloads')
        os.mkdir(self.downloads)
        self.driver.execute_cdp_cmd('Browser.setDownloadBehavior',
                                    {'behavior': 'allow', 'downloadPath': self.downloads})
        self.files = folder

    def quit(self):
        self.driver.quit()

    def element(self, id):
        return self.driver.find_element(By.ID, id)

    def value(self, id):
        return self.element(id).get_attribute('value')

    def open(self, fragment=()):
        """The page afresh, with these options in its address."""
        self.driver.get('about:blank')
        self.driver.get(URL + ('#' + '&'.join(fragment) if fragment else ''))
        self.driver.execute_async_script('quilletCore.then(() => arguments[0]())')

    def set_fragment(self, fragment):
        """Other options through the address alone, as a link opened in the same page; returns
        once the page has taken them."""
        self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "if (location.hash.replace(/^#/, '') === arguments[0]) { done(); return; }"
            "window.addEventListener('hashchange', () => done(), {once: true});"
            "location.hash = arguments[0];", '&'.join(fragment))

    def type_text(self, text):
        self.driver.execute_script(
            "arguments[0].value = arguments[1];"
            "arguments[0].dispatchEvent(new Event('input', {bubbles: true}))",
            self.element('source'), text)

    def choose_file(self, name, data):
        path = os.path.join(self.files, name)
        with open(path, 'wb') as f:
            f.write(data)
        self.element('file').send_keys(path)
        self.wait(lambda: not self.element('file-bar').get_attribute('hidden'))

    def drop_file(self, name, data):
        """Drops a file on the source box as a drag from another program does."""
        self.driver.execute_script(
            "const bytes = Uint8Array.from(atob(arguments[1]), (c) => c.charCodeAt(0));"
            "const transfer = new DataTransfer();"
            "transfer.items.add(new File([bytes], arguments[0]));"
            "const box = document.getElementById('source');"
            "box.dispatchEvent(new DragEvent('dragover', {bubbles: true, dataTransfer: transfer}));"
            "box.dispatchEvent(new DragEvent('drop', {bubbles: true, dataTransfer: transfer}));",
            name, base64.b64encode(data).decode('ascii'))
        self.wait(lambda: not self.element('file-bar').get_attribute('hidden'))

    def wait(self, condition, seconds=60):
        end = time.monotonic() + seconds
        while not condition():
            if time.monotonic() > end:
                raise AssertionError('the page did not get there in time')
            time.sleep(0.01)

    def press(self, id):
        """Clicks the button and waits until the page is no longer busy."""
        self.element(id).click()
        self.wait_done()

    def wait_done(self):
        self.wait(lambda: not self.driver.execute_script(
            "return document.body.classList.contains('busy')"))

    def download(self):
        """The bytes of the result, as the page's download gives them."""
        for name in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, name))
        self.element('download').click()

        def finished():
            names = os.listdir(self.downloads)
            return len(names) == 1 and not names[0].endswith('.crdownload')
        self.wait(finished)
        name = os.listdir(self.downloads)[0]
        with open(os.path.join(self.downloads, name), 'rb') as f:
            return name, f.read()

    def message(self):
        return self.element('message').get_attribute('textContent') if \
            self.element('message').is_displayed() else ''

    def allow_clipboard(self, allowed):
        self.driver.execute_cdp_cmd('Browser.resetPermissions', {})
        if allowed:
            self.driver.execute_cdp_cmd('Browser.grantPermissions', {
                'permissions': ['clipboardReadWrite', 'clipboardSanitizedWrite']})
        else:
            self.driver.execute_cdp_cmd('Browser.setPermission', {
                'permission': {'name': 'clipboard-write'}, 'setting': 'denied'})

    def clipboard(self):
        return self.driver.execute_async_script(
            'navigator.clipboard.readText().then(arguments[0])')

    def set_clipboard(self, text):
        self.driver.execute_async_script(
            'navigator.clipboard.writeText(arguments[0]).then(arguments[1])', text)

    def keys(self, *keys, control=False):
        """Keys pressed for real in the element that has the focus, with Ctrl held if asked."""
        chain = ActionChains(self.driver)
        if control:
            chain.key_down(Keys.CONTROL)
        chain.send_keys(*keys)
        if control:
            chain.key_up(Keys.CONTROL)
        chain.perform()

    def drop_text(self, id, text):
        """Drops a text on the box, as a drag from another program does."""
        self.driver.execute_script(
            "const transfer = new DataTransfer(); transfer.setData('text/plain', arguments[1]);"
            "const box = document.getElementById(arguments[0]);"
            "const at = box.getBoundingClientRect();"
            "const where = {bubbles: true, cancelable: true, dataTransfer: transfer,"
            "  clientX: at.left + 5, clientY: at.top + 5};"
            "box.dispatchEvent(new DragEvent('dragover', where));"
            "box.dispatchEvent(new DragEvent('drop', where));", id, text)

    def focused(self):
        return self.driver.execute_script('return document.activeElement.id')


browser = None
folder = None


def setUpModule():
    global browser, folder
    folder = tempfile.TemporaryDirectory()
    browser = Browser(folder.name)


def tearDownModule():
    browser.quit()
    folder.cleanup()


def source_of(text):
    """The text's bytes as the CLI gets them, and the name of its file if it is one."""
    if 'file' in text:
        return text['file'], text['file_name']
    return box_bytes(text['typed'], text.get('line_break', b'\r\n')), None


def give_text(text):
    """Opens the page and gives it the text, typed or as a file."""
    browser.open(text.get('fragment', []))
    if 'typed' in text:
        browser.type_text(text['typed'])
    elif text.get('dropped'):
        browser.drop_file(text['file_name'], text['file'])
    else:
        browser.choose_file(text['file_name'], text['file'])


def codepage_arguments(text):
    """The file's code page for the CLI: of its bytes, or with a prefix of its characters."""
    return ['--codepage=%d' % text['codepage']] if 'codepage' in text else []


def codepage_fragment(text):
    return ['codepage=%d' % text['codepage']] if 'codepage' in text else []


class SameBytesAsTheCli(unittest.TestCase):
    def test_each_text_with_each_option_set_gives_the_clis_output_or_refusal(self):
        for text in TEXTS:
            give_text(text)
            data, file_name = source_of(text)
            before = None
            for arguments in OPTION_SETS:
                with self.subTest(text=text['name'], options=' '.join(arguments)):
                    browser.set_fragment(text.get('fragment', []) + codepage_fragment(text) +
                                         fragment_of(arguments))
                    button = 'convert-html' if '--html' in arguments else 'convert-plain'
                    browser.press(button)
                    status, expected, stderr = run_cli(arguments + codepage_arguments(text),
                                                       data, folder.name, file_name)
                    before = check_outcome(self, status, expected, stderr, arguments, file_name,
                                           before)


def check_outcome(test, status, expected, stderr, arguments, file_name, before=None):
    """The page's outcome of the last press is the CLI's: its literal, downloaded under the
    header's name, and its warning, or its refusal with nothing converted, the result `before`
    (the download and the count of the press before, if any) kept. Returns what a next refusal
    keeps."""
    if status != 0:
        test.assertEqual(browser.element('busy').text, 'Nothing converted.')
        test.assertEqual(browser.message(), cli_message(stderr))
        if before is None:
            test.assertEqual(browser.value('total'), '0')
            test.assertEqual(browser.value('result'), '')
            test.assertIsNotNone(browser.element('download').get_attribute('disabled'))
        else:
            test.assertEqual(browser.download(), before[0])
            test.assertEqual(browser.value('total'), before[1])
        return before
    name, code = browser.download()
    test.assertEqual(code, expected)
    test.assertEqual(browser.value('total'), '%d characters shown and copied!' % len(code))
    declared = [a.split('=', 1)[1] for a in arguments if a.startswith('--declare=')]
    stem = declared[0] if declared else (file_name.replace('.', '_') if file_name else
                                         'literal')
    test.assertEqual(name, stem + '.h')
    # A warning (a raw control byte, a text written as an array) is the CLI's.
    test.assertEqual(browser.message(), cli_message(stderr))
    return (name, code), browser.value('total')


class CountAndClipboard(unittest.TestCase):
    def convert(self):
        browser.open(['percent'])
        browser.type_text('say "hi" at 100% in C:\\dir\nb')
        browser.press('convert-plain')
        _, expected, _ = run_cli(['--percent'], box_bytes('say "hi" at 100% in C:\\dir\nb'),
                                 folder.name)
        return expected

    def test_a_granted_clipboard_holds_the_literal_and_the_count_says_copied(self):
        browser.allow_clipboard(True)
        try:
            browser.driver.execute_async_script(
                "navigator.clipboard.writeText('before').then(arguments[0])")
            expected = self.convert()
            self.assertEqual(browser.value('total'),
                             '%d characters shown and copied!' % len(expected))
            self.assertEqual(browser.clipboard(), expected.decode('ascii'))
        finally:
            browser.allow_clipboard(True)

    def test_ten_mib_are_converted_copied_and_downloaded_exactly(self):
        text = source_text(10 * 1024 * 1024)[:10 * 1024 * 1024]
        browser.allow_clipboard(True)
        browser.open()
        browser.type_text(text)
        browser.press('convert-plain')
        _, expected, _ = run_cli([], box_bytes(text), folder.name)
        self.assertEqual(browser.value('total'), '%d characters shown and copied!' % len(expected))
        self.assertTrue(browser.download()[1] == expected, 'the download is not the literal')
        self.assertTrue(browser.clipboard() == expected.decode('ascii'),
                        'the clipboard does not hold the literal')

    def test_a_refused_clipboard_is_reported_and_the_literal_still_shown(self):
        browser.allow_clipboard(True)
        browser.driver.execute_async_script(
            "navigator.clipboard.writeText('before').then(arguments[0])")
        browser.allow_clipboard(False)
        try:
            expected = self.convert()
            self.assertEqual(
                browser.value('total'),
                '%d characters shown; not copied: the browser refused the clipboard '
                '(NotAllowedError).' % len(expected))
            self.assertEqual(browser.value('result'), expected.decode('ascii').replace('\r\n',
                                                                                       '\n'))
            browser.allow_clipboard(True)
            self.assertEqual(browser.clipboard(), 'before')
        finally:
            browser.allow_clipboard(True)


class Clear(unittest.TestCase):
    def test_clear_empties_the_box_as_an_edit_that_undo_takes_back(self):
        browser.open()
        browser.element('source').send_keys('typed "text"')
        browser.element('clear').click()
        self.assertEqual(browser.value('source'), '')
        browser.element('source').send_keys(Keys.CONTROL, 'z')
        self.assertEqual(browser.value('source'), 'typed "text"')

    def test_clear_puts_a_file_aside_for_a_typed_text(self):
        browser.open()
        browser.choose_file('notes.txt', b'from the file')
        self.assertEqual(browser.value('source'), 'from the file')
        self.assertEqual(browser.element('source').get_attribute('aria-readonly'), 'true')
        browser.element('clear').click()
        self.assertFalse(browser.element('file-bar').is_displayed())
        browser.element('source').send_keys('typed')
        browser.press('convert-plain')
        self.assertEqual(browser.download(), ('literal.h', b'"typed"'))


class Address(unittest.TestCase):
    def test_options_set_in_the_panel_are_kept_across_a_reload(self):
        browser.open()
        browser.element('percent').click()
        browser.element('escape-controls').click()
        browser.element('trigraph-safe').click()
        for id, value in [('line-breaks', 'any'), ('prefix', 'u8'), ('target', 'msvc')]:
            browser.driver.execute_script(
                "arguments[0].value = arguments[1];"
                "arguments[0].dispatchEvent(new Event('change', {bubbles: true}))",
                browser.element(id), value)
        browser.element('max-piece').send_keys('20')
        browser.element('declare').send_keys('kNotes')
        browser.driver.refresh()
        browser.driver.execute_async_script('quilletCore.then(() => arguments[0]())')
        self.assertTrue(browser.element('percent').is_selected())
        self.assertTrue(browser.element('escape-controls').is_selected())
        self.assertTrue(browser.element('trigraph-safe').is_selected())
        self.assertFalse(browser.element('ascii').is_selected())
        self.assertEqual(browser.value('line-breaks'), 'any')
        self.assertEqual(browser.value('prefix'), 'u8')
        self.assertEqual(browser.value('target'), 'msvc')
        self.assertEqual(browser.value('max-piece'), '20')
        self.assertEqual(browser.value('declare'), 'kNotes')
        text = 'Grüße, "Welt"\t?? 100%\n' * 5
        browser.type_text(text)
        browser.press('convert-plain')
        arguments = ['--percent', '--escape-controls', '--trigraph-safe', '--line-breaks=any',
                     '--prefix=u8', '--target=msvc', '--max-piece=20', '--declare=kNotes']
        _, expected, _ = run_cli(arguments, box_bytes(text), folder.name)
        self.assertEqual(browser.download()[1], expected)
        # The command the page shows names the options that gave those bytes.
        shown = shlex.split(browser.element('command').text)
        self.assertEqual(shown[0], 'quillet-cli')
        self.assertEqual(sorted(shown[1:]), sorted(arguments))

    def test_an_address_value_the_option_cannot_take_leaves_its_default(self):
        browser.open(['line-breaks=sometimes', 'max-piece=ten', 'codepage=1234', 'ascii',
                      'raw=0', 'declare=%E0', 'prefix=u8'])
        self.assertEqual(browser.value('line-breaks'), 'crlf')
        self.assertEqual(browser.value('max-piece'), '')
        self.assertEqual(browser.value('codepage'), '0')
        self.assertEqual(browser.value('declare'), '')
        self.assertTrue(browser.element('ascii').is_selected())
        self.assertFalse(browser.element('raw').is_selected())
        self.assertEqual(browser.value('prefix'), 'u8')


class Keyboard(unittest.TestCase):
    def focused(self):
        return browser.driver.execute_script('return document.activeElement.id')

    def test_tab_reaches_every_control_in_the_windows_order_and_enter_converts(self):
        browser.open()
        order = []
        for _ in range(12):
            browser.driver.switch_to.active_element.send_keys(Keys.TAB)
            order.append(self.focused() or browser.driver.execute_script(
                'return document.activeElement.textContent'))
        self.assertIn('open-file', order, order)
        start = order.index('open-file')
        self.assertEqual(order[start:start + 7], ['open-file', 'clear', 'source', 'percent',
                                                  'convert-plain', 'convert-html', 'decode'])
        # Typed for real, with the keys: a quote, a backslash, a percent sign and a line break.
        browser.element('open-file').send_keys(Keys.TAB)
        browser.driver.switch_to.active_element.send_keys(Keys.TAB)
        self.assertEqual(self.focused(), 'source')
        browser.driver.switch_to.active_element.send_keys('a "b" \\ 5%', Keys.ENTER, 'c')
        browser.driver.switch_to.active_element.send_keys(Keys.TAB)
        self.assertEqual(self.focused(), 'percent')
        browser.driver.switch_to.active_element.send_keys(Keys.SPACE)
        self.assertTrue(browser.element('percent').is_selected())
        browser.driver.switch_to.active_element.send_keys(Keys.TAB)
        self.assertEqual(self.focused(), 'convert-plain')
        ring = browser.driver.execute_script(
            'return getComputedStyle(document.activeElement).outlineStyle')
        self.assertNotEqual(ring, 'none')
        browser.driver.switch_to.active_element.send_keys(Keys.ENTER)
        browser.wait(lambda: browser.value('total') != '0')
        browser.wait_done()
        _, expected, _ = run_cli(['--percent'], box_bytes('a "b" \\ 5%\nc'), folder.name)
        self.assertEqual(browser.value('total'), '%d characters shown and copied!' % len(expected))
        self.assertEqual(browser.download()[1], expected)

    def test_a_button_pressed_with_enter_keeps_the_focus_and_takes_the_next_enter(self):
        browser.open()
        browser.type_text('"a\\tb"')
        for button in ['convert-plain', 'convert-html', 'decode']:
            with self.subTest(button=button):
                for press in range(2):
                    browser.driver.execute_script("document.getElementById('busy').textContent = ''")
                    browser.element(button).send_keys(Keys.ENTER)
                    browser.wait(lambda: browser.element('busy').text != '')
                    browser.wait_done()
                    self.assertRegex(browser.element('busy').text, r'^(Converted|Decoded) \d+ bytes')
                    self.assertEqual(self.focused(), button)
                    ring = browser.driver.execute_script(
                        'return getComputedStyle(document.activeElement).outlineStyle')
                    self.assertNotEqual(ring, 'none')

    def test_ctrl_enter_in_the_box_converts(self):
        browser.open()
        browser.element('source').send_keys('x"y', Keys.CONTROL, Keys.ENTER)
        browser.wait(lambda: browser.value('total') != '0')
        browser.wait_done()
        _, expected, _ = run_cli([], b'x"y', folder.name)
        self.assertEqual(browser.download()[1], expected)


class WayBack(unittest.TestCase):
    def test_decoding_what_the_page_wrote_gives_the_cli_decoders_bytes_and_the_text(self):
        for text in TEXTS:
            data, _ = source_of(text)
            for arguments in ROUND_TRIPS:
                with self.subTest(text=text['name'], options=' '.join(arguments)):
                    give_text(text)
                    browser.set_fragment(text.get('fragment', []) + codepage_fragment(text) +
                                         fragment_of(arguments))
                    browser.press('convert-plain')
                    if browser.element('busy').text == 'Nothing converted.':
                        # Refused (a prefix of a text that is no UTF-8): nothing to decode.
                        status, _, _ = run_cli(
                            arguments + codepage_arguments(text), data, folder.name)
                        self.assertNotEqual(status, 0)
                        continue
                    _, literal = browser.download()
                    browser.choose_file('literal.h', literal)
                    browser.press('decode')
                    unicode_of_a_code_page = 'codepage' in text and any(
                        a.startswith('--prefix') for a in arguments)
                    decode_arguments = ['--decode'] + codepage_arguments(text)
                    if unicode_of_a_code_page:
                        # The CLI writes the text back in its code page; the browser writes
                        # none, so the page says so, and with code page 0 gives the text's
                        # UTF-8, as the CLI does without one.
                        self.assertEqual(run_cli(decode_arguments, literal, folder.name)[1], data)
                        self.assertIn('this browser writes no code page', browser.message())
                        # Nothing decoded: the literal converted before is still the result.
                        self.assertEqual(browser.element('busy').text, 'Nothing decoded.')
                        self.assertEqual(browser.download()[1], literal)
                        browser.set_fragment(text.get('fragment', []) + fragment_of(arguments))
                        browser.press('decode')
                        decode_arguments = ['--decode']
                    name, decoded = browser.download()
                    self.assertEqual(name, 'decoded.bin')
                    _, expected, _ = run_cli(decode_arguments, literal, folder.name)
                    self.assertEqual(decoded, expected)
                    if not unicode_of_a_code_page:
                        self.assertEqual(decoded, data)
                    self.assertEqual(browser.value('total'),
                                     '%d bytes decoded, shown and copied!' % len(decoded))

    def test_a_literal_typed_into_the_box_decodes(self):
        browser.open()
        browser.type_text('"caf\\303\\251 \\"x\\"\\r\\n" // a comment\n"\\x41\\u00E9"')
        browser.press('decode')
        self.assertEqual(browser.download()[1], 'café "x"\r\nAé'.encode('utf-8'))
        self.assertEqual(browser.value('result'), 'café "x"\nAé')

    def test_a_malformed_literal_is_refused_where_the_cli_refuses_it(self):
        literal = b'"abc" x "d"'
        browser.open()
        browser.choose_file('broken.h', literal)
        browser.press('decode')
        status, _, stderr = run_cli(['--decode'], literal, folder.name, 'broken.h')
        self.assertEqual(status, 1)
        self.assertEqual(browser.message(), cli_message(stderr))
        self.assertIsNotNone(browser.element('download').get_attribute('disabled'))
        self.assertEqual(browser.element('busy').text, 'Nothing decoded.')


# ---- A code page's file as a Unicode literal -------------------------------------------------

# vim's tutor, from vim-runtime: its translations kept in code pages are real text in them.
TUTOR = next(iter(sorted(glob.glob('/usr/share/vim/vim*/tutor'))), None)

# A translation for each code page of the panel that has one, and the prefixed forms each is
# converted in.
TUTORS = {932: 'tutor.ja.sjis', 936: 'tutor.zh.euc', 949: 'tutor.ko.euc', 950: 'tutor.zh.big5',
          1251: 'tutor.ru.cp1251'}
PREFIX_FORMS = [
    ['--prefix=u8', '--line-breaks=any'],
    ['--prefix=u', '--escape-controls', '--max-piece=40'],
    ['--prefix=U', '--raw'],
    ['--prefix=L', '--declare=kText', '--view'],
]

# For the other single-byte code pages: letters of the upper half, characters of each that the
# browser and iconv read alike.
SINGLE_BYTE_TEXT = b'"x" 100% C:\\ \xe0\xe1\xe2\xe3\xe4\xe5\xe6\xe7\xe8\xe9\r\n'

# Korean in Johab (1361), which the browser has no decoder for.
JOHAB_TEXT = b'\x88\x61\x8b\xa8 \xd1\x5b "x" \\\r\n'

# The characters of Hong Kong's extension in the Big5 tutor (leads 0x81 to 0xA0), which
# iconv's 950 lacks and the browser's Big5, which is Big5-HKSCS, reads as these.
HONG_KONG_CHARACTERS = {b'\x8f\xfe': '\u8d77', b'\x90\x6d': '\u90fd', b'\x8e\xcd': '\u8005',
                        b'\x9e\xa9': '\u6062'}

# Where the browser's mapping and iconv's part, each side's characters, None where it has
# none: found comparing their tables, byte by byte and pair by pair.
DIFFERENCES = [
    (950, b'\x8f\xfe', '\u8d77', None, "Hong Kong's extension, as in the Big5 tutor"),
    (950, b'\xc6\xa1', '\u2460', '\uf6b1', "ETEN's circled digits; iconv's private use"),
    (950, b'\x80', None, '\x80', 'a byte below the lead bytes'),
    (936, b'\xa8\xbf', '\u01f9', None, "a letter of GB18030's that GBK lacks"),
    (936, b'\xa1\x40', '\ue4c6', None, 'the user-defined area, in private use'),
    (932, b'\x80', '\x80', None, 'a byte below the lead bytes'),
    (1251, b'\x98', '\x98', None, 'the one byte Windows gives no letter; the others alike'),
    (1255, b'\xca', '\u05ba', None, 'a point that Windows added later'),
    (1255, b'\xe9\xc4', '\u05d9\u05b4', '\ufb1d', 'a letter and its point: iconv joins them'),
    (1258, b'a\xec', 'a\u0301', '\u00e1', 'a letter and its tone mark: iconv joins them'),
]

# Bytes that are no character of the code page for the browser and for iconv alike, after 150
# KiB of ASCII, so in the second block the core reads.
NOT_CHARACTERS = [
    (932, b'\x81\x0a "after"', 'a lead byte before a line break'),
    (932, b'\xa0 "after"', 'a byte of no character'),
    (936, b'\x81\x30\x81\x30 "after"', "four bytes of GB18030, one character to the browser's gbk"),
    (936, b'\xff "after"', 'a byte of no character'),
    (949, b'\xc9', 'a lead byte that ends the text'),
    (950, b'\x88\x62 "after"', "a pair whose characters Chromium's Big5 gives as a lone surrogate"),
    (1253, b'\xaa "after"', 'a byte of no character'),
    (874, b'\xfc "after"', 'a byte of no character'),
]


def tutor(name):
    """A translation of vim's tutor, as its bytes."""
    if TUTOR is None:
        raise AssertionError("the page's tests read vim's tutor, from vim-runtime, which is not "
                             "installed")
    with open(os.path.join(TUTOR, name), 'rb') as f:
        return f.read()


def big5_characters(text):
    """A Big5 text as its characters: a lead byte (0x81 to 0xFE) and the next, or one byte."""
    characters = []
    at = 0
    while at < len(text):
        length = 2 if 0x81 <= text[at] <= 0xfe else 1
        characters.append(text[at:at + length])
        at += length
    return characters


def is_hong_kong(character):
    return 0x81 <= character[0] <= 0xa0


def tutor_text(codepage):
    """The code page's tutor; the Big5 one without its characters of Hong Kong's extension,
    which iconv refuses."""
    text = tutor(TUTORS[codepage])
    if codepage == 950:
        text = b''.join(c for c in big5_characters(text) if not is_hong_kong(c))
    return text


class CodePageCharacters(unittest.TestCase):
    def convert_file(self, name, data, fragment):
        browser.open(fragment)
        browser.choose_file(name, data)
        browser.press('convert-plain')

    def assert_refused_for(self, codepage):
        self.assertIn('no character of code page %d' % codepage, browser.message())
        self.assertIsNotNone(browser.element('download').get_attribute('disabled'))

    def test_each_code_page_of_the_panel_with_a_prefix_gives_the_clis_literal(self):
        values = browser.driver.execute_script(
            "return Array.from(document.getElementById('codepage').options, (o) => o.value)")
        for codepage in [int(v) for v in values if v not in ('0', '1361')]:
            name, data = ((TUTORS[codepage], tutor_text(codepage)) if codepage in TUTORS
                          else ('letters.txt', SINGLE_BYTE_TEXT))
            browser.open()
            browser.choose_file(name, data)
            for arguments in PREFIX_FORMS if codepage in TUTORS else PREFIX_FORMS[:1]:
                words = arguments + ['--codepage=%d' % codepage]
                with self.subTest(file=name, options=' '.join(words)):
                    browser.set_fragment(fragment_of(words))
                    browser.press('convert-plain')
                    status, expected, stderr = run_cli(words, data, folder.name, name)
                    self.assertEqual(status, 0, stderr)
                    check_outcome(self, status, expected, stderr, arguments, name)
                    self.assertEqual(sorted(shlex.split(browser.element('command').text)),
                                     sorted(['quillet-cli', *words, name]))

    def test_a_code_page_the_browser_lacks_is_named_and_nothing_converted(self):
        self.convert_file('johab.txt', JOHAB_TEXT, ['codepage=1361', 'prefix=u'])
        message = browser.message()
        self.assertIn('this browser has no code page 1361', message)
        self.assertIn('866, 874, 932, 936, 949, 950 and 1250 to 1258', message)
        self.assertIsNotNone(browser.element('download').get_attribute('disabled'))
        self.assertEqual(browser.value('total'), '0')
        status, _, stderr = run_cli(['--prefix=u', '--codepage=1361'], JOHAB_TEXT, folder.name)
        self.assertEqual(status, 0, stderr)
        # Without a prefix the browser is not asked: the bytes go as they are.
        browser.set_fragment(['codepage=1361'])
        browser.press('convert-plain')
        status, expected, stderr = run_cli(['--codepage=1361'], JOHAB_TEXT, folder.name,
                                           'johab.txt')
        check_outcome(self, status, expected, stderr, [], 'johab.txt')

    def test_the_big5_tutor_as_it_is_gives_its_hong_kong_characters(self):
        text = tutor('tutor.zh.big5')
        characters = big5_characters(text)
        hong_kong = [c for c in characters if is_hong_kong(c)]
        self.assertEqual(len(hong_kong), 31)
        self.assertLessEqual(set(hong_kong), set(HONG_KONG_CHARACTERS))
        self.convert_file('tutor.zh.big5', text, ['codepage=950', 'prefix=u'])
        _, literal = browser.download()
        # iconv refuses the first; written in Big5 itself, the CLI gives the page's literal.
        status, _, stderr = run_cli(['--prefix=u', '--codepage=950'], text, folder.name)
        self.assertEqual(status, 1)
        self.assertIn('at byte offset 1309: the bytes 0x8F 0xFE are no character', stderr)
        in_big5 = b''.join(HONG_KONG_CHARACTERS[c].encode('cp950') if is_hong_kong(c) else c
                           for c in characters)
        self.assertEqual(literal, run_cli(['--prefix=u', '--codepage=950'], in_big5,
                                          folder.name)[1])

    def test_where_the_browsers_mapping_and_iconvs_part_each_gives_its_own_characters(self):
        for codepage, data, browsers, iconvs, what in DIFFERENCES:
            with self.subTest(codepage=codepage, bytes=data.hex(), what=what):
                self.convert_file('differs.txt', data, ['codepage=%d' % codepage, 'prefix=u'])
                status, out, stderr = run_cli(['--prefix=u', '--codepage=%d' % codepage], data,
                                              folder.name)
                if browsers is None:
                    self.assert_refused_for(codepage)
                else:
                    self.assertEqual(browser.download()[1], run_cli(
                        ['--prefix=u'], browsers.encode('utf-8'), folder.name)[1])
                if iconvs is None:
                    self.assertEqual(status, 1)
                    self.assertIn('no character of code page %d' % codepage, stderr)
                else:
                    self.assertEqual(out, run_cli(['--prefix=u'], iconvs.encode('utf-8'),
                                                  folder.name)[1])

    def test_bytes_that_are_no_character_are_refused_at_the_clis_offset(self):
        lead_in = b'say "hi" at 100%\r\n' * (150 * 1024 // 18)
        for codepage, tail, what in NOT_CHARACTERS:
            with self.subTest(codepage=codepage, what=what):
                data = lead_in + tail
                self.convert_file('broken.txt', data, ['codepage=%d' % codepage, 'prefix=U'])
                status, _, stderr = run_cli(['--prefix=U', '--codepage=%d' % codepage], data,
                                            folder.name, 'broken.txt')
                self.assertEqual(status, 1)
                self.assertIn('at byte offset %d: ' % len(lead_in), stderr)
                self.assertEqual(browser.message(), cli_message(stderr))
                self.assertEqual(browser.element('busy').text, 'Nothing converted.')

    def test_a_typed_text_stays_utf8_whatever_the_code_page(self):
        browser.open(['codepage=932', 'prefix=u'])
        text = 'Grüße, "日本" \\ 100%\n'
        browser.type_text(text)
        browser.press('convert-plain')
        _, expected, _ = run_cli(['--prefix=u'], box_bytes(text), folder.name)
        self.assertEqual(browser.download()[1], expected)
        self.assertEqual(browser.element('command').text, 'quillet-cli --prefix=u')


class Presentation(unittest.TestCase):
    @staticmethod
    def luminance(colour):
        """Relative luminance of a computed colour, 'rgb(r, g, b)' or 'color(srgb r g b)', as
        WCAG defines it."""
        inside = colour[colour.index('(') + 1:colour.index(')')]
        if colour.startswith('color(srgb'):
            values = [float(v) for v in inside.split()[1:4]]
        else:
            values = [int(v) / 255 for v in inside.split(',')[:3]]
        linear = [v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4 for v in values]
        return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]

    def contrast(self, id):
        colours = browser.driver.execute_script(
            "const style = getComputedStyle(document.getElementById(arguments[0]));"
            "return [style.color, style.backgroundColor];", id)
        light, dark = sorted(self.luminance(c) for c in colours)[::-1]
        return (light + 0.05) / (dark + 0.05)

    def test_both_colour_schemes_are_readable(self):
        for scheme in ['light', 'dark']:
            with self.subTest(scheme=scheme):
                browser.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {
                    'features': [{'name': 'prefers-color-scheme', 'value': scheme}]})
                browser.open()
                background = browser.driver.execute_script(
                    'return getComputedStyle(document.body).backgroundColor')
                self.assertEqual(self.luminance(background) > 0.5, scheme == 'light')
                for id in ['source', 'result', 'total', 'convert-plain']:
                    self.assertGreaterEqual(self.contrast(id), 4.5, id)
        browser.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'features': []})

    def test_a_narrow_window_needs_no_sideways_scrolling(self):
        browser.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': 360, 'height': 740, 'deviceScaleFactor': 1, 'mobile': True})
        try:
            browser.open()
            width = browser.driver.execute_script(
                'return [document.documentElement.scrollWidth, window.innerWidth]')
            self.assertLessEqual(width[0], width[1])
        finally:
            browser.driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})

    def test_axe_core_finds_no_violation_in_either_scheme_or_at_a_phones_width(self):
        with open(AXE, encoding='utf-8') as f:
            axe = f.read()
        for scheme, width in [('light', None), ('dark', None), ('light', 360)]:
            with self.subTest(scheme=scheme, width=width):
                browser.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {
                    'features': [{'name': 'prefers-color-scheme', 'value': scheme}]})
                if width is not None:
                    browser.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
                        'width': width, 'height': 740, 'deviceScaleFactor': 1, 'mobile': True})
                try:
                    # With a result, a warning and the busy line shown, as after a conversion.
                    browser.open(['view'])
                    browser.type_text('say "hi"\n')
                    browser.press('convert-plain')
                    browser.driver.execute_script(axe)
                    violations = browser.driver.execute_async_script(
                        "axe.run(document).then((result) => arguments[0](result.violations.map("
                        "  (v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', '))))")
                    self.assertEqual(violations, [])
                finally:
                    browser.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'features': []})
                    browser.driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})

    def test_the_notes_say_what_the_command_is_given(self):
        browser.open()
        self.assertTrue(browser.element('source-hint').is_displayed())
        self.assertIn('every line break in it as CR LF',
                      browser.element('breaks-note').get_attribute('textContent'))
        browser.set_fragment(['box-breaks=lf'])
        self.assertIn('every line break in it as LF',
                      browser.element('breaks-note').get_attribute('textContent'))
        browser.choose_file('notes.txt', b'a\rb')
        self.assertFalse(browser.element('source-hint').is_displayed())
        self.assertEqual(browser.element('breaks-note').get_attribute('textContent'),
                         "The file's bytes are given as they are.")

    def test_the_page_reaches_nothing_outside_itself(self):
        browser.open()
        refused = browser.driver.execute_async_script(
            "const done = arguments[0]; const seen = [];"
            "document.addEventListener('securitypolicyviolation',"
            "  (event) => seen.push(event.effectiveDirective));"
            "const image = new Image(); image.src = 'http://127.0.0.1:9/picture.png';"
            "document.body.append(image);"
            "fetch('http://127.0.0.1:9/anything').then(() => done(['fetched', seen]),"
            "  () => setTimeout(() => done(['refused', seen]), 200));")
        self.assertEqual(refused[0], 'refused')
        self.assertIn('connect-src', refused[1])
        self.assertIn('img-src', refused[1])

    def test_every_control_has_a_name_for_screen_readers(self):
        browser.open()
        unnamed = browser.driver.execute_script(
            "return Array.from(document.querySelectorAll('button, input, select, textarea, output'))"
            ".filter((c) => c.getAttribute('aria-hidden') !== 'true')"
            ".filter((c) => !(c.labels && c.labels.length) && !c.getAttribute('aria-label')"
            "  && !c.getAttribute('aria-labelledby') && !c.textContent.trim())"
            ".map((c) => c.id)")
        self.assertEqual(unnamed, [])

    def test_the_page_draws_frames_while_a_large_text_converts(self):
        # The conversion runs in a worker: while the page is busy its own thread goes on drawing,
        # where before it drew no frame until the conversion had ended.
        browser.open()
        browser.type_text(source_text(10 * 1024 * 1024))
        frames = browser.driver.execute_async_script(
            "const done = arguments[0]; let frames = 0;"
            "const count = () => {"
            "  if (!document.body.classList.contains('busy')) { done(frames); return; }"
            "  frames += 1; requestAnimationFrame(count); };"
            "document.getElementById('convert-plain').click();"
            "requestAnimationFrame(count);")
        browser.wait_done()
        self.assertGreaterEqual(frames, 4)
        self.assertRegex(browser.element('busy').text, r'^Converted \d+ bytes in \d+ ms\.$')

    def test_a_long_conversion_shows_the_busy_state_then_the_time(self):
        browser.open()
        browser.type_text(source_text(4 * 1024 * 1024))
        browser.driver.execute_script(
            "window.seen = [];"
            "new MutationObserver(() => window.seen.push([document.body.className,"
            "  document.getElementById('busy').textContent])).observe(document.body,"
            "  {attributes: true, subtree: true, childList: true, characterData: true});")
        browser.press('convert-plain')
        seen = browser.driver.execute_script('return window.seen')
        self.assertIn(['busy', 'Converting…'], seen)
        self.assertRegex(browser.element('busy').text, r'^Converted \d+ bytes in \d+ ms\.$')


class WhatIsShownIsWhatIsConverted(unittest.TestCase):
    def setUp(self):
        browser.allow_clipboard(True)

    def test_the_result_box_takes_no_paste_no_drop_and_no_typing(self):
        browser.open()
        browser.type_text('abc')
        browser.press('convert-plain')
        browser.set_clipboard('EVIL')
        browser.element('result').click()
        self.assertEqual(browser.focused(), 'result')
        browser.keys(Keys.END)
        browser.keys('v', control=True)
        browser.keys('typed', Keys.ENTER, Keys.BACKSPACE * 3)
        browser.drop_text('result', 'DROPPED')
        self.assertEqual(browser.value('result'), '"abc"')
        self.assertEqual(browser.download(), ('literal.h', b'"abc"'))

    def test_a_file_dropped_outside_the_source_box_leaves_the_page_as_it_was(self):
        browser.open()
        browser.type_text('abc')
        browser.press('convert-plain')
        for target in ('result', 'panel'):
            taken = browser.driver.execute_script(
                "const transfer = new DataTransfer();"
                "transfer.items.add(new File(['other'], 'other.txt'));"
                "const drop = new DragEvent('drop', {bubbles: true, cancelable: true,"
                "                                    dataTransfer: transfer});"
                "document.getElementById(arguments[0]).dispatchEvent(drop);"
                "return drop.defaultPrevented;", target)
            # Not taken by the page, the drop would be the browser's: it would open the file.
            self.assertTrue(taken, target)
        self.assertEqual(browser.value('result'), '"abc"')
        self.assertEqual(browser.value('source'), 'abc')

    def test_a_loaded_files_box_refuses_every_edit_and_says_so(self):
        data = b'int x;\r\n"quoted" 100%'
        browser.open()
        browser.choose_file('code.h', data)
        self.assertIn('takes no edit', browser.element('file-lock').text)
        for edit in ['paste', 'keys', 'drop']:
            with self.subTest(edit=edit):
                browser.driver.execute_script(
                    "document.getElementById('file-lock').textContent = ''")
                browser.element('source').click()
                if edit == 'paste':
                    browser.set_clipboard('EVIL')
                    browser.keys('v', control=True)
                elif edit == 'keys':
                    browser.keys('EVIL', Keys.ENTER, Keys.BACKSPACE)
                else:
                    browser.drop_text('source', 'EVIL')
                self.assertEqual(browser.value('source'), 'int x;\n"quoted" 100%')
                self.assertIn('Not changed: the box shows code.h as it is. To type a text, '
                              'press “Type a text instead”.', browser.element('file-lock').text)
        browser.press('convert-plain')
        _, expected, _ = run_cli([], data, folder.name, 'code.h')
        self.assertEqual(browser.download(), ('code_h.h', expected))

    def test_a_press_while_busy_waits_and_the_result_comes_with_its_own_command(self):
        text = source_text(10 * 1024 * 1024)
        browser.open()
        browser.type_text(text)
        seen = browser.driver.execute_script(
            "document.getElementById('convert-plain').click();"
            "const busy = document.body.classList.contains('busy');"
            "document.getElementById('percent').click();"
            "document.getElementById('convert-html').click();"
            "return [busy, document.getElementById('queued').textContent];")
        self.assertEqual(seen, [True, 'Then the conversion for HTML just asked for, once this '
                                      'one ends.'])
        browser.wait(lambda: browser.element('result-command').text == 'quillet-cli --percent '
                     '--html' and not browser.driver.execute_script(
                         "return document.body.classList.contains('busy')"))
        _, expected, _ = run_cli(['--percent', '--html'], box_bytes(text), folder.name)
        name, code = browser.download()
        self.assertEqual(name, 'literal.h')
        self.assertTrue(code == expected, 'the download is not the second press\'s literal')
        self.assertEqual(browser.element('queued').text, '')

    def test_a_file_dropped_while_a_typed_text_converts_names_neither_its_result(self):
        text = source_text(10 * 1024 * 1024)
        browser.open()
        browser.type_text(text)
        browser.element('convert-plain').click()
        browser.drop_file('other.txt', b'other')
        browser.wait_done()
        self.assertEqual(browser.element('command').text, 'quillet-cli other.txt')
        self.assertEqual(browser.element('result-command').text, 'quillet-cli')
        _, expected, _ = run_cli([], box_bytes(text), folder.name)
        name, code = browser.download()
        self.assertEqual(name, 'literal.h')
        self.assertTrue(code == expected, 'the download is not the typed text\'s literal')
        browser.press('convert-plain')
        self.assertEqual(browser.download(), ('other_txt.h', b'"other"'))
        self.assertEqual(browser.element('result-command').text, 'quillet-cli other.txt')

    def test_the_command_shown_for_a_file_is_what_a_shell_runs(self):
        # The CLI as the shell finds it by the name the command gives it.
        bin_folder = os.path.join(folder.name, 'bin')
        os.makedirs(bin_folder, exist_ok=True)
        if not os.path.exists(os.path.join(bin_folder, 'quillet-cli')):
            os.symlink(CLI, os.path.join(bin_folder, 'quillet-cli'))
        data = b'say "hi" at 100%\r\n\xc3\xa9'
        for name in ['-o.txt', '--raw', '-', "it's a $file `x`.txt", 'a b\\c.txt']:
            with self.subTest(name=name):
                browser.open(['percent', 'max-piece=9'])
                browser.choose_file(name, data)
                browser.press('convert-plain')
                command = browser.element('result-command').text
                self.assertEqual(command, browser.element('command').text)
                work = tempfile.mkdtemp(dir=folder.name)
                with open(os.path.join(work, name), 'wb') as f:
                    f.write(data)
                done = subprocess.run(['sh', '-c', command], cwd=work, input=b'STDIN',
                                      capture_output=True,
                                      env={**os.environ, 'PATH': bin_folder + ':/usr/bin:/bin'})
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertEqual(done.stdout, browser.download()[1])
                self.assertEqual(sorted(os.listdir(work)), [name])


class ResultReachedAndCopied(unittest.TestCase):
    def setUp(self):
        browser.allow_clipboard(True)

    def convert(self, text):
        browser.open()
        browser.type_text(text)
        browser.press('convert-plain')
        return run_cli([], box_bytes(text), folder.name)[1]

    def test_the_result_takes_the_focus_and_ctrl_a_copies_it_with_its_line_breaks(self):
        expected = self.convert('one "1"\ntwo\nthree')
        for reach in ['click', 'focus', 'tab']:
            with self.subTest(reach=reach):
                browser.set_clipboard('before')
                if reach == 'click':
                    browser.element('result').click()
                elif reach == 'focus':
                    browser.driver.execute_script("document.getElementById('result').focus()")
                else:
                    browser.element('download').send_keys(Keys.TAB)
                self.assertEqual(browser.focused(), 'result')
                browser.keys('a', 'c', control=True)
                self.assertEqual(browser.clipboard(), expected.decode('ascii'))
        # A selection with the keyboard, from the start of the second line to that of the third.
        browser.keys(Keys.HOME, control=True)
        browser.keys(Keys.DOWN)
        ActionChains(browser.driver).key_down(Keys.SHIFT).send_keys(Keys.DOWN).key_up(
            Keys.SHIFT).perform()
        browser.keys('c', control=True)
        lines = expected.decode('ascii').split('\r\n')
        self.assertEqual(browser.clipboard(), lines[1] + '\r\n')

    def test_the_keyboard_scrolls_a_long_result(self):
        self.convert(('x' * 200 + '\n') * 300)
        browser.driver.execute_script("document.getElementById('result').focus()")
        scroller = "return document.querySelector('#result-box .cm-scroller').scrollTop"
        browser.keys(Keys.HOME, control=True)
        browser.wait(lambda: browser.driver.execute_script(scroller) == 0, 5)
        browser.keys(Keys.PAGE_DOWN)
        browser.wait(lambda: browser.driver.execute_script(scroller) > 0, 5)
        down = browser.driver.execute_script(scroller)
        browser.keys(Keys.END, control=True)
        browser.wait(lambda: browser.driver.execute_script(scroller) > down, 5)

    def test_copy_copies_the_result_again_after_the_clipboard_was_overwritten(self):
        expected = self.convert('a "quoted"\ntext')
        self.assertTrue(browser.element('copy').is_enabled())
        browser.set_clipboard('overwritten')
        browser.element('copy').click()
        browser.wait(lambda: browser.element('copy-state').text != '')
        self.assertEqual(browser.element('copy-state').text, 'Copied.')
        self.assertEqual(browser.clipboard(), expected.decode('ascii'))
        browser.allow_clipboard(False)
        try:
            browser.element('copy').click()
            browser.wait(lambda: browser.element('copy-state').text != '')
            self.assertEqual(browser.element('copy-state').text, 'Not copied: the browser '
                             'refused the clipboard (NotAllowedError).')
        finally:
            browser.allow_clipboard(True)

    def test_copy_is_unavailable_before_a_result(self):
        browser.open()
        self.assertFalse(browser.element('copy').is_enabled())


class EveryByteKept(unittest.TestCase):
    def test_decoding_a_leading_byte_order_mark_keeps_it_in_the_box_clipboard_and_count(self):
        browser.allow_clipboard(True)
        for literal in ['u8"\\uFEFFabc"', '"\\xEF\\xBB\\xBF" "abc"']:
            with self.subTest(literal=literal):
                browser.open()
                browser.type_text(literal)
                browser.press('decode')
                _, expected, _ = run_cli(['--decode'], literal.encode('ascii'), folder.name)
                self.assertEqual(expected, b'\xef\xbb\xbfabc')
                self.assertEqual(browser.download()[1], expected)
                self.assertEqual(browser.value('result'), '\ufeffabc')
                self.assertEqual(browser.clipboard(), '\ufeffabc')
                self.assertEqual(browser.value('total'), '6 bytes decoded, shown and copied!')
                self.assertFalse(browser.element('inexact').is_displayed())

    def test_a_files_byte_order_mark_is_shown(self):
        browser.open()
        browser.choose_file('bom.txt', b'\xef\xbb\xbfint x;')
        self.assertEqual(browser.value('source'), '\ufeffint x;')


class ErrorsThatHelp(unittest.TestCase):
    def test_a_file_too_large_for_the_page_is_named_with_its_size_and_the_cli_command(self):
        size = 300 * 1024 * 1024
        path = os.path.join(folder.name, 'huge.txt')
        with open(path, 'wb') as f:
            line = b'say "hi" at 100%\r\n'
            f.write(line * (size // len(line)) + b'x' * (size % len(line)))
        try:
            browser.open(['percent'])
            browser.type_text('before')
            browser.element('file').send_keys(path)
            browser.wait(lambda: browser.message() != '')
            message = browser.message()
            self.assertEqual(
                message, 'huge.txt, 300.0 MiB (314,572,800 bytes), is too large for the memory '
                'the browser gives this page, which holds it and its literal together. '
                'quillet-cli converts it: quillet-cli --percent huge.txt')
            command = message.split(': ')[-1]
            done = subprocess.run(shlex.split(command.replace('quillet-cli', shlex.quote(CLI), 1)),
                                  cwd=folder.name, capture_output=True)
            self.assertEqual(done.returncode, 0)
            self.assertGreater(len(done.stdout), size)
        finally:
            os.remove(path)
        # The page goes on, without a reload: the box still holds the typed text.
        self.assertFalse(browser.element('file-bar').is_displayed())
        browser.press('convert-plain')
        self.assertEqual(browser.download(), ('literal.h', b'"before"'))

    def test_a_core_out_of_memory_is_named_so_and_the_page_goes_on(self):
        # Under the page's bound, yet every byte an octal escape in a piece of its own: eight
        # bytes of literal a byte, more than the core's memory holds with the source.
        size = 200 * 1024 * 1024
        path = os.path.join(folder.name, 'escaped.bin')
        with open(path, 'wb') as f:
            f.write((b'\xff' * 63 + b'\n') * (size // 64))
        try:
            browser.open(['ascii', 'max-piece=4'])
            browser.element('file').send_keys(path)
            browser.wait(lambda: browser.element('file-bar').is_displayed(), 120)
            browser.element('convert-plain').click()
            browser.wait(lambda: browser.element('busy').text == 'Nothing converted.', 240)
        finally:
            os.remove(path)
        self.assertEqual(
            browser.message(), 'escaped.bin, 200.0 MiB (209,715,200 bytes), is too large for '
            'the memory the browser gives this page, which holds it and its literal together. '
            'quillet-cli converts it: quillet-cli --max-piece=4 --ascii escaped.bin')
        browser.element('type-instead').click()
        browser.type_text('small')
        browser.press('convert-plain')
        _, expected, _ = run_cli(['--max-piece=4', '--ascii'], b'small', folder.name)
        self.assertEqual(browser.download(), ('literal.h', expected))

    def test_a_failed_conversion_or_decode_keeps_the_result_and_says_why_beside_it(self):
        browser.open()
        browser.type_text('abc')
        browser.press('convert-plain')
        count = browser.value('total')
        for fragment, button in [(['max-piece=3'], 'convert-plain'), ([], 'decode')]:
            with self.subTest(button=button):
                browser.set_fragment(fragment)
                browser.press(button)
                self.assertIn(browser.element('busy').text, ['Nothing converted.',
                                                             'Nothing decoded.'])
                self.assertNotEqual(browser.message(), '')
                self.assertEqual(browser.value('result'), '"abc"')
                self.assertEqual(browser.value('total'), count)
                self.assertEqual(browser.download(), ('literal.h', b'"abc"'))
                self.assertEqual(browser.element('result-made').text,
                                 'Not replaced; still the result made with quillet-cli')
                # The message stands in the result's section, over its box.
                self.assertEqual(browser.driver.execute_script(
                    "return document.getElementById('message').closest('section').className"),
                    'result')


class SmallerEdges(unittest.TestCase):
    def test_the_count_keeps_the_windows_words_and_gives_the_bytes_beside_them(self):
        browser.allow_clipboard(True)
        text = '😀 𝄞 é "x"'
        browser.open()
        browser.type_text(text)
        browser.press('convert-plain')
        _, expected, _ = run_cli([], box_bytes(text), folder.name)
        self.assertEqual(browser.value('total'), '%d characters shown and copied!' % len(expected))
        self.assertEqual(browser.element('total-bytes').text, '(%d bytes)' % len(expected))

    def test_the_busy_line_is_announced_once_and_then_what_was_done(self):
        browser.open()
        browser.type_text(source_text(10 * 1024 * 1024))
        browser.driver.execute_script(
            "window.said = []; const busy = document.getElementById('busy');"
            "new MutationObserver(() => window.said.push(busy.textContent)).observe(busy,"
            "  {childList: true, characterData: true, subtree: true});")
        browser.press('convert-plain')
        said = browser.driver.execute_script('return window.said')
        self.assertEqual(said[0], 'Converting…')
        self.assertRegex(said[1], r'^Converted \d+ bytes in \d+ ms\.$')
        self.assertEqual(len(said), 2, said)

    def test_at_each_width_every_button_is_inside_its_column_and_no_label_wraps(self):
        for width in [360, 800, 1600]:
            with self.subTest(width=width):
                browser.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
                    'width': width, 'height': 900, 'deviceScaleFactor': 1,
                    'mobile': width < 500})
                try:
                    browser.open()
                    browser.type_text('say "hi"')
                    browser.press('convert-plain')
                    outside = browser.driver.execute_script(
                        "return Array.from(document.querySelectorAll('button')).filter("
                        "  (b) => b.offsetParent !== null).filter((b) => {"
                        "  const own = b.getBoundingClientRect();"
                        "  const column = b.closest('section, fieldset').getBoundingClientRect();"
                        "  return own.left < column.left - 0.5 || own.right > column.right + 0.5"
                        "      || b.scrollWidth > b.clientWidth; }).map((b) => b.id);")
                    self.assertEqual(outside, [])
                    label_lines = browser.driver.execute_script(
                        "const range = document.createRange();"
                        "range.selectNodeContents("
                        "  document.querySelector('label[for=percent] [aria-hidden]'));"
                        "return range.getClientRects().length;")
                    self.assertEqual(label_lines, 1)
                    if width >= 800:
                        # Each button of the window on one line.
                        lines = browser.driver.execute_script(
                            "return ['convert-plain', 'convert-html', 'decode'].map((id) => {"
                            "  const button = document.getElementById(id);"
                            "  return Math.round(button.getBoundingClientRect().height /"
                            "    parseFloat(getComputedStyle(button).lineHeight) - 0.3); });")
                        self.assertEqual(lines, [1, 1, 1])
                finally:
                    browser.driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})

    def test_embed_is_in_the_panel_and_gives_the_clis_literal(self):
        browser.open(['embed'])
        self.assertTrue(browser.element('embed').is_selected())
        browser.choose_file('bytes.bin', every_byte())
        browser.press('convert-plain')
        self.assertEqual(browser.element('result-command').text, 'quillet-cli --embed bytes.bin')
        _, expected, _ = run_cli(['--embed'], every_byte(), folder.name, 'bytes.bin')
        self.assertEqual(browser.download()[1], expected)
        # The panel's note names the options --embed sets, as the help does.
        _, help_text, _ = run_cli(['--help'], b'', folder.name)
        said = ' '.join(help_text.decode('utf-8').split())
        start = said.index('The same as ', said.index('--embed ')) + len('The same as ')
        sets = said[start:said.index(' (', start)].split(' ')
        shown = [code.text for code in
                 browser.element('embed-note').find_elements(By.TAG_NAME, 'code')]
        self.assertEqual(shown, sets)

    def test_a_10_mib_paste_leaves_no_stretch_of_over_100_ms_without_a_frame(self):
        text = source_text(10 * 1024 * 1024)[:10 * 1024 * 1024]
        _, longest = paste_for_real(text)
        self.assertLess(longest, 100)
        self.assertTrue(browser.value('source') == text, 'the box does not hold the text pasted')
        # The paste is one edit, which undo takes back whole.
        browser.keys('z', control=True)
        self.assertEqual(browser.value('source'), '')

    def test_axe_core_finds_no_violation_with_a_result_that_overflows_its_box(self):
        with open(AXE, encoding='utf-8') as f:
            axe = f.read()
        browser.open()
        browser.type_text(('x' * 200 + '\n') * 300)
        browser.press('convert-plain')
        browser.driver.execute_script(axe)
        violations = browser.driver.execute_async_script(
            "axe.run(document).then((result) => arguments[0](result.violations.map("
            "  (v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', '))))")
        self.assertEqual(violations, [])


def paste_for_real(text):
    """Pastes the text with Ctrl+V into a fresh page's box. Returns how long the browser took to
    read it from the clipboard, in ms, and the longest stretch without a frame from then until
    the text is in the box: the page's part, since no page can split the browser's reading."""
    browser.allow_clipboard(True)
    browser.open()
    browser.set_clipboard(text)
    browser.element('source').click()
    browser.driver.execute_script(
        "window.framesSeen = []; window.reading = null; window.drawing = true;"
        "const tick = (now) => { window.framesSeen.push(now);"
        "  if (window.drawing) requestAnimationFrame(tick); };"
        "requestAnimationFrame(tick);"
        "document.getElementById('source').addEventListener('paste', (event) => {"
        "  const start = performance.now(); event.clipboardData.getData('text/plain');"
        "  window.reading = [start, performance.now()]; }, {capture: true, once: true});")
    browser.keys('v', control=True)
    browser.wait(lambda: browser.driver.execute_script(
        'return sourceBox.view.state.doc.length') == len(text))
    time.sleep(0.2)
    return browser.driver.execute_script(
        "window.drawing = false;"
        "const [start, end] = window.reading;"
        "const after = window.framesSeen.filter((t) => t > end);"
        "let longest = after[0] - end;"
        "for (let i = 1; i < after.length; ++i) {"
        "  longest = Math.max(longest, after[i] - after[i - 1]); }"
        "return [end - start, longest];")


def measure_paste():
    """A 10 MiB Ctrl+V: the browser's reading of the clipboard, then the page's longest stretch
    without a frame."""
    read, longest = paste_for_real(source_text(10 * 1024 * 1024)[:10 * 1024 * 1024])
    return ('10 MiB pasted with Ctrl+V: the browser read the clipboard in %.0f ms, then the '
            "page's longest stretch without a frame %.0f ms" % (read, longest))


def measure_click_to_count():
    """The time from the click on the first button to the count, for 1 MiB and 10 MiB."""
    lines = []
    for mib in [1, 10]:
        text = source_text(mib * 1024 * 1024)[:mib * 1024 * 1024]
        times = []
        for _ in range(3):
            browser.open()
            browser.type_text(text)
            button = browser.element('convert-plain')
            start = time.monotonic()
            button.click()
            browser.wait(lambda: browser.value('total') != '0')
            times.append(time.monotonic() - start)
        lines.append('%d MiB of source: %s s from the click to the count (page: %s)' % (
            mib, ', '.join('%.2f' % t for t in times), browser.element('busy').text))
    return lines


def measure_large_text():
    """For 10 MiB in the box: the paste to the next frame, the click to the count and the longest
    stretch without a frame between them, and a typed character to the next frame."""
    browser.open()
    browser.driver.execute_script('window.largeText = arguments[0]',
                                  source_text(10 * 1024 * 1024)[:10 * 1024 * 1024])
    seen = browser.driver.execute_async_script("""
        const done = arguments[0];
        const nextFrame = () => new Promise((ready) => requestAnimationFrame(() => setTimeout(ready)));
        (async () => {
          let start = performance.now();
          document.getElementById('source').value = window.largeText;
          await nextFrame();
          const paste = performance.now() - start;
          let last = performance.now(), longest = 0, converting = true;
          const tick = (now) => {
            longest = Math.max(longest, now - last);
            last = now;
            if (converting) requestAnimationFrame(tick);
          };
          requestAnimationFrame(tick);
          start = performance.now();
          document.getElementById('convert-plain').click();
          while (document.getElementById('total').value === '0') {
            await new Promise((ready) => setTimeout(ready, 5));
          }
          const count = performance.now() - start;
          converting = false;
          const view = sourceBox.view;
          view.focus();
          const keys = [];
          for (let i = 0; i < 5; ++i) {
            start = performance.now();
            view.dispatch({...view.state.replaceSelection('x'), userEvent: 'input.type'});
            await nextFrame();
            keys.push(performance.now() - start);
          }
          done({paste, count, longest, keys});
        })();""")
    return ('10 MiB in the box: pasted to the next frame in %.0f ms; click to count %.0f ms, its '
            'longest stretch without a frame %.0f ms; a typed character to the next frame: %s ms'
            % (seen['paste'], seen['count'], seen['longest'],
               ', '.join('%.0f' % t for t in seen['keys'])))


def screenshot():
    """The page after a conversion, for the README, saved beside the page."""
    browser.driver.set_window_size(1100, 1000)
    browser.open(['percent'])
    browser.type_text('<html><a link="kkk=100%">\nsay "hi" at 100% in C:\\dir')
    browser.press('convert-plain')
    # The whole page, from its top, with no focus ring on the button.
    height = browser.driver.execute_script(
        'document.activeElement.blur(); window.scrollTo(0, 0);'
        'return document.documentElement.scrollHeight')
    browser.driver.set_window_size(1100, height + 140)
    path = os.path.join(os.path.dirname(PAGE), 'quillet-page.png')
    browser.driver.save_screenshot(path)
    browser.driver.set_window_size(1280, 1000)
    return path


def scan_paths():
    """The ways through a text that the page's compiled core has, asked of a core of its own,
    made as the page makes its worker: the page itself never asks."""
    return browser.driver.execute_async_script("""
        const done = arguments[0];
        const script = new Blob([document.getElementById('core').textContent,
                                 '\\nQuilletModule().then((m) => postMessage(m.scanPaths()));'],
                                {type: 'text/javascript'});
        const worker = new Worker(URL.createObjectURL(script));
        worker.onmessage = (event) => { worker.terminate(); done(event.data); };""")


if __name__ == '__main__':
    if not os.path.isfile(PAGE) or not os.access(CLI, os.X_OK):
        sys.exit('usage: page_test.py PAGE QUILLET_CLI (the built page and the native CLI)')
    program = unittest.main(argv=sys.argv[:1], exit=False, verbosity=2)
    setUpModule()
    try:
        for line in measure_click_to_count():
            print(line)
        print(measure_large_text())
        print(measure_paste())
        print('screenshot: ' + screenshot())
        print('vector paths: ' + scan_paths())
    finally:
        tearDownModule()
    sys.exit(0 if program.result.wasSuccessful() else 1)
