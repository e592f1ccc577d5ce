#!/usr/bin/env python3
# Writes the practicelab walks (walks/practicelab-*.keys) for their fixed name: in each, task 1
# is answered right, task 2 wrong then right, task 3 wrong twice (then Enter through the worked
# solution). The answers are worked out here from each task's `task` trace line, by running the
# lab step by step. Usage: tools/gallery/make_practice_walks.py [BUILD_DIR]
import os, subprocess, sys, tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
NAME = "Иванов Пётр"
WALKS = {1: "bip8", 2: "bip2", 3: "bip24", 4: "injection"}
FREE_KEYS = "{Space}{Right}{Down}{Space}{Down}{Space}{Right}{Right}{Space}"

def par(bb): return ''.join('1' if sum(b[i] == '1' for b in bb) % 2 else '0' for i in range(8))
def bip2(bb):
    o = sum(b[i] == '1' for b in bb for i in (0, 2, 4, 6)); e = sum(b[i] == '1' for b in bb for i in (1, 3, 5, 7))
    return str(o % 2) + str(e % 2)
def recv(bb, errs):
    bs = [list(b) for b in bb]
    for e in errs.split():
        i, bit = map(int, e.split('.')); bs[i-1][bit-1] = '0' if bs[i-1][bit-1] == '1' else '1'
    return [''.join(b) for b in bs]
def diff(a, b): return sum(x != y for x, y in zip(a, b))
def answers(ex, f):
    blk = f['block'].split(); r = recv(blk, f['errors'])
    if ex == 1: return [[par(blk)], [par(r)], [str(diff(par(blk), par(r)))]]
    if ex == 2: return [[bip2(blk)], ['1' if diff(bip2(blk), bip2(r)) else '0']]
    if ex == 3:
        return [[par(blk[k::3]) for k in range(3)], [str(sum(diff(par(blk[k::3]), par(r[k::3])) for k in range(3)))]]
    if ex == 4: return [[str(diff(par(blk), par(r)))]]
def changed(a):
    c = a[0]
    return (('1' if c == '0' else '0') if c in '01' else ('8' if c == '9' else chr(ord(c) + 1))) + a[1:]
def typed(fields): return '{Tab}'.join(fields)

def run(keys):
    d = tempfile.mkdtemp()
    env = dict(os.environ, LABSCREEN_DRIVER='headless', LABSCREEN_KEYS=keys, LABSCREEN_TRACE=d + '/t')
    env.pop('LABSCREEN_DUMP_DIR', None)
    subprocess.run([binary], env=env, capture_output=True)
    return [l.rstrip('\n').split('\t') for l in open(d + '/t', encoding='utf-8')]

def make_walk(binary, name, ex, free_keys):
  steps = [name + '{Enter}', str(ex)]
  for _ in range(300):
      tr = run(''.join(steps))
      pages = [l[2] for l in tr if l[0] == 'page']
      if pages[-1] == 'ShowExerciseResults':
          steps += ['{Enter}', '{Esc}']; break
      ti = max(i for i, l in enumerate(tr) if l[0] == 'task')
      tno = int(tr[ti][3]); f = dict(x.split('=', 1) for x in tr[ti][4:])
      qs = answers(ex, f)
      after = tr[ti:]
      ans = [(i, l) for i, l in enumerate(after) if l[0] == 'answer']
      def first_try(q):
          fields = qs[q - 1]
          return typed(fields if tno == 1 else [changed(fields[0])] + fields[1:]) + '{Enter}'
      if not ans:
          npages = sum(l[0] == 'page' for l in after)
          if ex == 4 and npages == 1: steps.append(free_keys + '{Enter}')
          else: steps.append(first_try(1))
          continue
      i, a = ans[-1]
      q, t, v = int(a[4]), int(a[5]), a[7]
      if any(l[0] == 'page' for l in after[i:]): steps.append(first_try(q + 1))
      elif v == 'right': steps.append('{Enter}')
      elif t == 1:
          fields = qs[q - 1]
          again = fields if tno == 2 else [changed(fields[0])] + fields[1:]
          steps.append('{Bksp}{Bksp}' + typed(again) + '{Enter}')
      else: steps.append('{Enter}')
  else:
      sys.exit('walk did not end')
  return '\n'.join(steps) + '\n'


if __name__ == '__main__':
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build')
    binary = os.path.join(build, 'practicelab', 'practicelab')
    for ex, walk in WALKS.items():
        with open(os.path.join(ROOT, 'walks', 'practicelab-%s.keys' % walk), 'w', encoding='utf-8') as f:
            f.write(make_walk(binary, NAME, ex, FREE_KEYS if ex == 4 else ''))
