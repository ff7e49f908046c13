-- Drives quillet-lsp through Neovim's own client, as a user's actions do, with the steps of a
-- plan (a JSON file named by $QUILLET_PLAN), then saves the buffer. What the steps saw (hovers,
-- diagnostics) goes to the plan's results file. Any failure ends Neovim with status 1.
local function fail(message)
  io.stderr:write('neovim: ' .. message .. '\n')
  vim.cmd('cquit 1')
end

local plan, buffer, client
local results = {}

-- An action picked by its title, as a user picks it from the list Neovim shows.
local function run_action(step)
  local applied = false
  local offered = {}
  vim.ui.select = function(items, _, on_choice)
    for _, item in ipairs(items) do
      table.insert(offered, item[2].title)
    end
    for index, item in ipairs(items) do
      if item[2].title == step.title then
        on_choice(item, index)
        applied = true
        return
      end
    end
    on_choice(nil)
  end
  vim.lsp.buf.range_code_action(nil, step.start, step['end'])
  if not vim.wait(5000, function() return applied end, 10) then
    fail('no action "' .. step.title .. '" among: ' .. table.concat(offered, ', '))
  end
end

local function run_paste(step)
  local tick = vim.api.nvim_buf_get_changedtick(buffer)
  vim.fn.setreg('"', step.text, 'c')
  vim.lsp.buf.execute_command({
    command = 'quillet.insertLiteral',
    arguments = { { uri = vim.uri_from_bufnr(buffer), range = step.range, text = vim.fn.getreg('"') } },
  })
  if not vim.wait(5000, function() return vim.api.nvim_buf_get_changedtick(buffer) ~= tick end, 10) then
    fail('the paste command changed nothing')
  end
end

local function run_hover(step)
  local answer = client.request_sync('textDocument/hover', {
    textDocument = { uri = vim.uri_from_bufnr(buffer) },
    position = step.position,
  }, 5000, buffer)
  if answer == nil or answer.err then
    fail('no answer to the hover')
  end
  table.insert(results, answer.result and answer.result.contents.value or vim.NIL)
end

local function run_diagnostics(step)
  vim.wait(3000, function() return #vim.diagnostic.get(buffer) >= step.count end, 10)
  local seen = {}
  for _, diagnostic in ipairs(vim.diagnostic.get(buffer)) do
    table.insert(seen, {
      code = diagnostic.code,
      line = diagnostic.lnum,
      source = diagnostic.source,
      severity = diagnostic.severity,
      message = diagnostic.message,
    })
  end
  table.sort(seen, function(a, b) return a.line < b.line end)
  table.insert(results, seen)
end

local steps = {
  action = run_action,
  paste = run_paste,
  hover = run_hover,
  diagnostics = run_diagnostics,
}
local function main()
  plan = vim.fn.json_decode(vim.fn.readfile(os.getenv('QUILLET_PLAN')))
  buffer = vim.api.nvim_get_current_buf()
  local id = vim.lsp.start_client({
    cmd = plan.cmd,
    root_dir = vim.fn.getcwd(),
    init_options = plan.init_options,
  })
  if id == nil then
    fail('the server did not start')
  end
  vim.lsp.buf_attach_client(buffer, id)
  if not vim.wait(5000, function()
    local started = vim.lsp.get_client_by_id(id)
    return started ~= nil and started.initialized
  end, 10) then
    fail('the server did not initialize')
  end
  client = vim.lsp.get_client_by_id(id)
  for _, step in ipairs(plan.steps) do
    steps[step.kind](step)
  end
  vim.fn.writefile({ vim.fn.json_encode(results) }, plan.results)
  vim.cmd('write')
end

local ran, problem = pcall(main)
if not ran then
  fail(tostring(problem))
end
vim.cmd('qall!')
